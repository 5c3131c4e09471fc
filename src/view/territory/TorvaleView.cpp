/*
 * Links the flow graph to the event's model, timer and controller. Questions and commands from the
 * screen are forwarded to them directly, while the two hub signals travel the other way, each
 * repacked into a flow record and raised from this object. Init must come first, because it stores
 * the pointers and makes the subscriptions.
 */
#include "view/territory/TorvaleView.h"

#include "controller/TorvaleController.h"
#include "controller/TorvaleTimer.h"
#include "model/Torvale.h"
#include "platform/flowgraph/SignalDefinition.h"
#include "platform/signals/SignalHub.h"
#include "signals/TorvaleInviteAccepted.h"
#include "signals/TorvaleShareDialogueClosed.h"
#include "view/flow_graph/signals/InviteAccepted.h"
#include "view/flow_graph/signals/ShareDialogueClosed.h"

namespace Vorn::View::Territory {

void TorvaleView::Init(Platform::Signals::SignalHub& signalBus, Controller::TorvaleController& controller,
                       Model::Torvale& torvale, Controller::TorvaleTimer& timer) {
    _controller = &controller;
    _torvale = &torvale;
    _timer = &timer;
    _onShareClosed =
        signalBus.Subscribe<Signals::TorvaleShareDialogueClosed>([this](const Signals::TorvaleShareDialogueClosed& s) {
            // The field is read when the signal arrives, not in Init, so the editor value may be
            // set after Init.
            if (_shareDialogueClosedSignal)
                _shareDialogueClosedSignal->Raise(&GetGameObject(), nullptr, true,
                                                  {FlowSignals::ShareDialogueClosed{s.Success}});
        });
    _onInviteAccepted = signalBus.Subscribe<Signals::TorvaleInviteAccepted>([this](const Signals::TorvaleInviteAccepted& s) {
        // The friend's name, picture and id travel in one record, so the flow gets them as a
        // single argument.
        if (_torvaleInviteAcceptedSignal)
            _torvaleInviteAcceptedSignal->Raise(&GetGameObject(), nullptr, true,
                                                {FlowSignals::InviteAccepted{s.Name, s.Picture, s.Id}});
    });
}

// This and the four calls below go straight through the pointers stored by Init, so none of them
// may be used before it.
bool TorvaleView::HasJoined() const { return _torvale->HasJoined(); }
double TorvaleView::TimeUntilEnd() const { return _timer->TimeUntilEnd(); }
bool TorvaleView::IsLinkAvailable() const { return _controller->IsLinkAvailable(); }
void TorvaleView::JoinTorvale() { _controller->JoinTorvale(); }
void TorvaleView::OpenShareDialogue() { _controller->OpenShareDialogue(); }

}  // namespace Vorn::View::Territory
