#pragma once

#include <memory>

namespace Vorn::Platform::Engine {
class AnimatorController;
}

namespace Vorn::Content {

// The slot machine's animator for the Game scene's stage switch: "SlotMachine" (at rest, in
// place), "ToTerritory" (slides the machine down out of the screen and stays there) and
// "ToSlotMachine" (slides it back up), entered by the triggers of the same names.
class SlotMachineStageAnimation {
public:
    SlotMachineStageAnimation() = delete;

    static std::shared_ptr<const Platform::Engine::AnimatorController> Make(float slideSeconds);
};

}  // namespace Vorn::Content
