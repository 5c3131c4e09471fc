/*
 * Picks the machine to show from the territory level and passes each spin's combination through
 * from the payline classes. When TerritoryInitialization fires, the handler takes the level as an
 * index into the machine list, stores it and announces the choice with SlotMachineInitialization.
 * Combinations take a separate path: new ones come from PaylineTargetController, the last one from
 * Payline, and neither depends on the chosen machine.
 */
#include "controller/SlotMachineController.h"

#include "controller/PaylineTargetController.h"
#include "model/ITerritoryLevel.h"
#include "model/Payline.h"
#include "platform/signals/SignalHub.h"
#include "signals/SlotMachineInitialization.h"
#include "signals/TerritoryInitialization.h"
#include "tables/SlotMachineDB.h"

namespace Vorn::Controller {

SlotMachineController::SlotMachineController(Platform::Signals::SignalHub& signalBus,
                                             const Tables::SlotMachineDB& slotMachineDB,
                                             PaylineTargetController& paylineTargetController,
                                             const Model::Payline& payline,
                                             const Model::ITerritoryLevel& territoryLevel)
    : _signalBus(signalBus),
      _slotMachineDB(slotMachineDB),
      _paylineTargetController(paylineTargetController),
      _payline(payline),
      _territoryLevel(territoryLevel),
      _onTerritoryInitialization(
          signalBus.Subscribe<Signals::TerritoryInitialization>([this] { OnTerritoryInit(); })) {}

const Tables::SlotMachine& SlotMachineController::CurrentSlotMachine() const {
    // Static because the method returns a reference, which must outlive the call.
    static const Tables::SlotMachine none{};
    const auto& machines = _slotMachineDB.SlotMachines;
    return _current < machines.size() ? machines[_current] : none;  // an empty list is refused at load
}

const Model::PaylineCombination& SlotMachineController::LastCombination() const { return _payline.LastCombination(); }

Model::PaylineCombination SlotMachineController::GetNextCombination() {
    return _paylineTargetController.NextCombination();
}

void SlotMachineController::SetSlotMachine(int32_t index) {
    const bool inRange = index >= 0 && static_cast<size_t>(index) < _slotMachineDB.SlotMachines.size();
    // With three machines, index 2 stays 2, while 3 and -1 both become 0. The index is stored
    // before the signal fires, so a listener reading CurrentSlotMachine gets the new machine.
    _current = inRange ? static_cast<size_t>(index) : 0;
    _signalBus.Fire<Signals::SlotMachineInitialization>();
}

void SlotMachineController::OnTerritoryInit() { SetSlotMachine(_territoryLevel.Level()); }

}  // namespace Vorn::Controller
