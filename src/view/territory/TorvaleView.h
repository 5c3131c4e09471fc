#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class Torvale;
}
namespace Vorn::Controller {
class TorvaleController;
class TorvaleTimer;
}  // namespace Vorn::Controller

namespace Vorn::View::Territory {

// The event screen's way to the social post event: what it shows and offers, and the two signals
// it hears, relayed to its flow graph (`_shareDialogueClosedSignal`: a ShareDialogueClosed record;
// `_torvaleInviteAcceptedSignal`: an InviteAccepted record, as the invite reward raises it). A
// signal not set in the editor is skipped.
class TorvaleView final : public Platform::Engine::Component {
public:
    void Init(Platform::Signals::SignalHub& signalBus, Controller::TorvaleController& controller,
              Model::Torvale& torvale, Controller::TorvaleTimer& timer);

    bool HasJoined() const;
    double TimeUntilEnd() const;
    bool IsLinkAvailable() const;
    void JoinTorvale();
    void OpenShareDialogue();

    // Editor fields.
    const Platform::FlowGraph::SignalDefinition* _shareDialogueClosedSignal = nullptr;
    const Platform::FlowGraph::SignalDefinition* _torvaleInviteAcceptedSignal = nullptr;

private:
    Controller::TorvaleController* _controller = nullptr;
    Model::Torvale* _torvale = nullptr;
    Controller::TorvaleTimer* _timer = nullptr;
    Platform::Signals::Connection _onShareClosed;
    Platform::Signals::Connection _onInviteAccepted;
};

}  // namespace Vorn::View::Territory
