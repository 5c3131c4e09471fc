#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
struct GameAssets;
}  // namespace Vorn::Installer

namespace Vorn::Content {

// The Game scene: the slot machine in front of the player's territory, with the stage switch
// between them, and the scene's installer of the slot machine rules.
//
// "Stage" carries the stage switch (SceneTransition) and the swipe input (TouchHandler). The
// views are placed by their own content functions, each into a stretched object found by its
// path: "Stage/Territory" (TerritoryView and the SlotMachineMonoInstaller that binds it:
// TerritoryContent), "Stage/SlotMachine/Frame/Reels" (the SlotMachine view, which also answers
// the stage switch's "is spinning"), "SpinButton" (spin button and bet view) and "Feedback" (the
// combination feedback views: SlotMachineContent).
void BuildGameScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, const Installer::GameAssets& assets);

}  // namespace Vorn::Content
