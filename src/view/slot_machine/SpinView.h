#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

#include <chrono>
#include <cstdint>

namespace Vorn::Controller {
class SpinController;
}
namespace Vorn::Model {
class IEnergy;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View::SlotMachine {

// Turns energy changes into flow-graph signals (the counters' animations) and answers the flows'
// and texts' questions about the energy.
class SpinView final : public Platform::Engine::Component {
public:
    // Editor fields: raised with the difference (int32_t). The second only for a gain (or 0).
    const Platform::FlowGraph::SignalDefinition* _energyAmountChangedSignal = nullptr;
    const Platform::FlowGraph::SignalDefinition* _additionalSpinsSignal = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Controller::SpinController& controller,
              const Model::IEnergy& spins);

    int32_t CurrentEnergy() const;
    int32_t BonusEnergy() const;
    bool CanRegenerate() const;
    bool CanSpin() const;
    // Until the next passive regeneration; negative when one is due.
    float TimeUntilRegen() const;
    std::chrono::milliseconds TimeSpanUntilRegen() const;

private:
    void OnEnergyAmountChanged(int32_t difference);

    Controller::SpinController* _controller = nullptr;
    const Model::IEnergy* _spins = nullptr;
    Platform::Signals::Connection _onEnergy;
};

}  // namespace Vorn::View::SlotMachine
