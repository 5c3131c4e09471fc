#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

#include <string>

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller {
class InviteRewardsController;
}

namespace Vorn::View {

// Hands every accepted invite to the flow that shows and pays its reward, and tells the rules once
// it is paid.
class InviteRewardView final : public Platform::Engine::Component {
public:
    // Editor field: raised globally with the friend's (std::string Name, Model::Picture Picture,
    // std::string Id) for every IniviteAcceptedNotification.
    const Platform::FlowGraph::SignalDefinition* Signal = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Controller::InviteRewardsController& rewards);

    // The reward for this invited friend has been paid.
    void Rewarded(const std::string& id);

private:
    Controller::InviteRewardsController* _rewards = nullptr;
    Platform::Signals::Connection _onAccepted;
};

}  // namespace Vorn::View
