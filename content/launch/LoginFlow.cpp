/*
 * Connects the login buttons to LoginScreen and the forced-update signal to the prompt. The flow
 * holds no login state: clicks are passed straight on, and the prompt's own active flag records
 * whether it is already showing.
 */
#include "launch/LoginFlow.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/flowgraph/RequiredParts.h"
#include "view/ui/LoginScreen.h"

namespace Vorn::Content {

LoginFlow::LoginFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& forceUpdate,
                     Parts parts)
    : Flow(hub), _forceUpdate(forceUpdate), _parts(parts) {
    // All five parts are named before the one Check call, as Awake dereferences them without
    // testing.
    Platform::FlowGraph::RequiredParts("LoginFlow")
        .Need("screen", _parts.screen)
        .Need("guest", _parts.guest)
        .Need("facebook", _parts.facebook)
        .Need("update", _parts.update)
        .Need("prompt", _parts.prompt)
        .Check();
}

void LoginFlow::Awake() {
    auto& screen = *_parts.screen;
    _onGuest = _parts.guest->Clicked().Subscribe([&screen] { screen.OnGuestButton(); });
    _onFacebook = _parts.facebook->Clicked().Subscribe([&screen] { screen.OnFacebookButton(); });
    _onUpdate = _parts.update->Clicked().Subscribe([&screen] { screen.GoToStore(); });
    // Hidden before the signal is listened to, so this line cannot close a prompt the signal has
    // opened.
    _parts.prompt->SetActive(false);
    OnGlobal(_forceUpdate, [this](const Platform::FlowGraph::SignalEvent&) {
        if (!_parts.prompt->ActiveSelf()) _parts.prompt->SetActive(true);
    });
}

}  // namespace Vorn::Content
