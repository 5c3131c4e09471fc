#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/scene/Component.h"

#include <vector>

namespace Vorn::Controller {
class SlotMachineController;
class SpinController;
}
namespace Vorn::Model {
class Payline;
struct PaylineCombination;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Tables {
class ISymbolHelper;
}

namespace Vorn::View::SlotMachine {

class Reel;

// The slot machine view: its reels show the last combination when the scene starts; a spin asks
// the rules for the next combination, tells every reel where to stop, takes the energy and starts
// the reels; when the last reel has stopped, the flows hear of it and the spin controller reports
// the stop.
class SlotMachine final : public Platform::Engine::Component {
public:
    // Editor fields.
    std::vector<Reel*> _reels;  // left to right
    const Platform::FlowGraph::SignalDefinition* StartedSpinningSignal = nullptr;
    const Platform::FlowGraph::SignalDefinition* StoppedSpinningSignal = nullptr;
    // Raised with the last combination's TargetCombo.
    const Platform::FlowGraph::SignalDefinition* SlotMachineCombo = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, const Tables::ISymbolHelper& symbolHelper,
              const Model::Payline& payline, Controller::SlotMachineController& slotMachineController,
              Controller::SpinController& spinController);

    // Starts a spin unless a reel still turns or there is no energy (then nothing happens).
    // Returns whether a spin started.
    bool StartSpinReels();
    // Every reel's StoppedSpinning ends up here.
    void OnReelStoppedSpinning(Reel& reel);
    // True while at least one reel spins.
    bool IsSpinning() const;

    const std::vector<Reel*>& Reels() const { return _reels; }
    const Model::PaylineCombination& LastCombination() const;
    bool HasSetPaylineOnce() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void SetStartPaylineSymbols();
    void SetTargetPaylineCombination();
    void OnSlotMachineStoppedSpinning();
    // The set's sprite of that name; a name the set lacks is logged and its first sprite used.
    const std::string& SpriteNamed(const std::string& name) const;

    Platform::Signals::SignalHub* _signalBus = nullptr;
    const Tables::ISymbolHelper* _symbolHelper = nullptr;
    const Model::Payline* _payline = nullptr;
    Controller::SlotMachineController* _slotMachineController = nullptr;
    Controller::SpinController* _spinController = nullptr;
    std::vector<Platform::Engine::EventSubscription> _onReelStopped;
};

}  // namespace Vorn::View::SlotMachine
