#pragma once

#include "model/PaylineCombination.h"
#include "platform/signals/Connection.h"

#include <cstdint>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class ITerritoryLevel;
class Payline;
}
namespace Vorn::Tables {
struct SlotMachine;
struct SlotMachineDB;
}

namespace Vorn::Controller {

class PaylineTargetController;

// The Game scene's slot machine: its look follows the territory level, and it hands out the
// combination of every spin. One per visit of the Game scene.
class SlotMachineController {
public:
    SlotMachineController(Platform::Signals::SignalHub& signalBus, const Tables::SlotMachineDB& slotMachineDB,
                          PaylineTargetController& paylineTargetController, const Model::Payline& payline,
                          const Model::ITerritoryLevel& territoryLevel);

    // Machine 0 until the territory is initialised.
    const Tables::SlotMachine& CurrentSlotMachine() const;
    const Model::PaylineCombination& LastCombination() const;
    // Draws (or dequeues) the next spin's combination and stores it as the last one.
    Model::PaylineCombination GetNextCombination();
    // An index outside the machines is replaced by 0; fires SlotMachineInitialization.
    void SetSlotMachine(int32_t index);

private:
    void OnTerritoryInit();

    Platform::Signals::SignalHub& _signalBus;
    const Tables::SlotMachineDB& _slotMachineDB;
    PaylineTargetController& _paylineTargetController;
    const Model::Payline& _payline;
    const Model::ITerritoryLevel& _territoryLevel;
    size_t _current = 0;
    Platform::Signals::Connection _onTerritoryInitialization;
};

}  // namespace Vorn::Controller
