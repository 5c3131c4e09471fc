#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

namespace Vorn::Controller {
class SlotMachineController;
}
namespace Vorn::Platform::Engine {
class Image;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View::SlotMachine {

// Dresses the machine's frame and its two guns in the look of the current territory's slot
// machine, each time the rules choose the machine.
class SlotMachineFrame final : public Platform::Engine::Component {
public:
    // Editor fields.
    Platform::Engine::Image* _frame = nullptr;
    Platform::Engine::Image* _gunLeft = nullptr;
    Platform::Engine::Image* _gunRight = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Controller::SlotMachineController& slotMachineController);

    // Gun colour and frame material of SlotMachineController.CurrentSlotMachine.
    void InitializeAppearance();

private:
    Controller::SlotMachineController* _slotMachineController = nullptr;
    Platform::Signals::Connection _onSlotMachineInitialization;
};

}  // namespace Vorn::View::SlotMachine
