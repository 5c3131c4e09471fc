#pragma once

namespace Vorn::Platform::Engine {
class GameObject;
class Scene;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The Game scene's social menu bar: a row of menu buttons (Revenge, News, Bribes, Leaderboard,
// Invite) on the machine, between the frenzy bar and the machine's frame, and the flow that keeps
// one menu screen open at a time (see SocialMenuFlow). The bar belongs to the machine's place
// (stretched over the screen): it leaves with the machine for the territory, and a swipe that
// starts on it still reaches the stage switch.
void BuildSocialMenu(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, Platform::Engine::GameObject& machine);

}  // namespace Vorn::Content
