/*
 * Applies the current slot machine's gun colour and frame material to the scene's images whenever
 * SlotMachineInitialization arrives after Init.
 */
#include "view/slot_machine/SlotMachineFrame.h"

#include "controller/SlotMachineController.h"
#include "platform/engine/ui/Image.h"
#include "platform/signals/SignalHub.h"
#include "signals/SlotMachineInitialization.h"
#include "tables/SlotMachine.h"

namespace Vorn::View::SlotMachine {

void SlotMachineFrame::Init(Platform::Signals::SignalHub& signalBus,
                            Controller::SlotMachineController& slotMachineController) {
    _slotMachineController = &slotMachineController;
    _onSlotMachineInitialization =
        signalBus.Subscribe<Signals::SlotMachineInitialization>([this] { InitializeAppearance(); });
}

void SlotMachineFrame::InitializeAppearance() {
    const Tables::SlotMachine& machine = _slotMachineController->CurrentSlotMachine();
    // Each image is optional and checked separately, so a scene may leave one out. The controller
    // is not checked, so Init must come before a direct call.
    if (_gunRight) _gunRight->SetColor(machine.GunColor);
    if (_gunLeft) _gunLeft->SetColor(machine.GunColor);
    if (_frame) _frame->SetMaterial(Services().sprites, machine.SlotMachineMaterial);
}

}  // namespace Vorn::View::SlotMachine
