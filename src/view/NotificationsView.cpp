/*
 * Turns each NewNotificationAvailable signal into a flow graph signal and hands inbox calls to the
 * controller stored by Init. Before Init, PendingMessages answers false and TriggerNextMessage
 * does nothing.
 */
#include "view/NotificationsView.h"

#include "controller/backend/IInboxMsgController.h"
#include "platform/signals/SignalHub.h"
#include "signals/NewNotificationAvailable.h"
#include "utility/FlowGraphSignalExtensions.h"

namespace Vorn::View {

void NotificationsView::Init(Platform::Signals::SignalHub& signalBus, Controller::Backend::IInboxMsgController& messages) {
    _messages = &messages;
    _onNew = signalBus.Subscribe<Signals::NewNotificationAvailable>([this] {
        // ChangeSignal is read on each notification, so it may be set after Init.
        if (ChangeSignal) Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(ChangeSignal);
    });
}

bool NotificationsView::PendingMessages() const { return _messages && !_messages->IsEmpty(); }

void NotificationsView::TriggerNextMessage() {
    if (_messages) _messages->TriggerNext();
}

}  // namespace Vorn::View
