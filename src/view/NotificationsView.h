#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Controller::Backend {
class IInboxMsgController;
}

namespace Vorn::View {

// The in-game notification badge: raises ChangeSignal whenever a new inbox message waits, and
// shows the next one on request.
class NotificationsView final : public Platform::Engine::Component {
public:
    // Editor field: nothing is raised while unset.
    const Platform::FlowGraph::SignalDefinition* ChangeSignal = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Controller::Backend::IInboxMsgController& messages);

    // The inbox holds at least one message.
    bool PendingMessages() const;
    void TriggerNextMessage();

private:
    Controller::Backend::IInboxMsgController* _messages = nullptr;
    Platform::Signals::Connection _onNew;
};

}  // namespace Vorn::View
