#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"
#include "tables/GameResources.h"

#include <cstdint>

namespace Vorn::Controller {
class PaylineRewardController;
}
namespace Vorn::Model {
class Payline;
struct ResourcePayout;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View::SlotMachine {

// Tells the flows that a combination's reward was paid (with the combination shown), and lets
// them read what it paid.
class PaylineRewardView final : public Platform::Engine::Component {
public:
    // Editor field: raised with the last combination's TargetCombo.
    const Platform::FlowGraph::SignalDefinition* _playerRewardSignal = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Controller::PaylineRewardController& paylineRewardController,
              const Model::Payline& payline);

    void QueueReward(Model::GameResources resource, int32_t amount);
    const Model::ResourcePayout& LastPaylinePayout() const;

private:
    Controller::PaylineRewardController* _paylineRewardController = nullptr;
    const Model::Payline* _payline = nullptr;
    Platform::Signals::Connection _onPlayerRewarded;
};

}  // namespace Vorn::View::SlotMachine
