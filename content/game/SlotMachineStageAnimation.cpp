/*
 * Describes the slide between the machine's place and one parent height below it as three states
 * with a pose each. The two slides mirror each other, `t` against `1 - t`, so one begins where the
 * other ends.
 */
#include "game/SlotMachineStageAnimation.h"

#include "platform/engine/routine/AnimatorController.h"
#include "platform/engine/scene/GameObject.h"

namespace Vorn::Content {

using Platform::Engine::GameObject;

namespace {

// Places the machine `down` (0 in place, 1 one full parent height below) under its parent.
void SlideDown(GameObject& machine, float down) {
    auto& rect = machine.Transform();
    // The height is read at each call, so the slide follows a resized parent. With a height of
    // 1000, `down` = 0.25 gives y = -250.
    rect.SetAnchoredPosition({0.0f, -down * rect.ParentRect().height});
}

}  // namespace

std::shared_ptr<const Platform::Engine::AnimatorController> SlotMachineStageAnimation::Make(float slideSeconds) {
    auto controller = std::make_shared<Platform::Engine::AnimatorController>();
    // Nothing leads back to the rest state: after sliding up, the machine stays in
    // "ToSlotMachine", which therefore needs its own transition to the territory.
    controller->AddState("SlotMachine", 1.0f, true)
        .AddState("ToTerritory", slideSeconds)
        .AddState("ToSlotMachine", slideSeconds)
        .AddTransition("SlotMachine", "ToTerritory", "ToTerritory")
        .AddTransition("ToSlotMachine", "ToTerritory", "ToTerritory")
        .AddTransition("ToTerritory", "ToSlotMachine", "ToSlotMachine")
        .SetPose("SlotMachine", [](GameObject& machine, float) { SlideDown(machine, 0.0f); })
        .SetPose("ToTerritory", [](GameObject& machine, float t) { SlideDown(machine, t); })
        .SetPose("ToSlotMachine", [](GameObject& machine, float t) { SlideDown(machine, 1.0f - t); });
    return controller;
}

}  // namespace Vorn::Content
