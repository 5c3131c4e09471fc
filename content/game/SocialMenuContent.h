#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The Game scene's social menu bar: a row of menu buttons (Revenge, News, Bribes, Leaderboard,
// Invite) between the frenzy bar and the machine's frame, and the flow that keeps one menu
// screen open at a time (see SocialMenuFlow). Screens added to the scene anywhere are found when
// the scene is built.
void BuildSocialMenu(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

}  // namespace Vorn::Content
