#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The Game scene's social screens, built hidden and opened through the "Menu" signal: the energy
// and coin bribe lists, the invite screen with its streak and friend list, the Facebook pop-up,
// the player's profile and the notice of an accepted invite. Their graph is SocialScreensFlow.
void BuildSocialScreens(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

}  // namespace Vorn::Content
