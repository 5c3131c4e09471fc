#pragma once

#include <array>

namespace Vorn::Platform::Engine {
class GameObject;
class Scene;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Installer {
class SceneWiring;
struct GameAssets;
}  // namespace Vorn::Installer
namespace Vorn::View::SlotMachine {
class Reel;
class SlotMachine;
}  // namespace Vorn::View::SlotMachine
namespace Vorn::View::UI {
class SpinButton;
}
namespace Vorn::Tables {
struct ReelSettings;
}

namespace Vorn::Content {

// What BuildSlotMachine made, for the rest of the scene and for the tools that drive it. The flows
// (SpinFlow, CombinationFeedbackFlow, HudFlow, ToastFlow, SlotStageFlow, on "Feedback/
// SlotMachineFlows") join when the scene container is built; CombinationFeedbackFlow::IsPlaying
// tells whether a combination's feedback still runs.
struct SlotMachineObjects {
    View::SlotMachine::SlotMachine* machine = nullptr;
    std::array<View::SlotMachine::Reel*, 3> reels{};
    View::UI::SpinButton* spinButton = nullptr;
};

// The Game scene's slot machine, built into the places of the scene's skeleton: the reels with
// their strips, masks and payline in "Stage/SlotMachine/Frame/Reels", the frame's dressing and the
// guns on "Stage/SlotMachine", the spin and bet buttons and the energy bar in "SpinButton", and the
// counters, frenzy bar, toasts and win feedback with their flows in "Feedback". The stage switch
// on "Stage" learns from the machine whether a reel still turns. A missing place is logged and
// nothing is built.
SlotMachineObjects BuildSlotMachine(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring,
                                    const Installer::GameAssets& assets);

// Sets a reel's editor fields from its tuning values.
void ApplyTuning(View::SlotMachine::Reel& reel, const Tables::ReelSettings& settings);

}  // namespace Vorn::Content
