#pragma once

#include <string>

namespace Vorn::Platform::Engine {
class GameObject;
class Scene;
}  // namespace Vorn::Platform::Engine

namespace Vorn::Apps {

// The first shown object of that name in the loaded scene, depth first; of a name found inside
// itself (a place named after the widget it holds) the innermost. What the automation tool's tap
// and the page's widget hook look a widget up by.
Platform::Engine::GameObject* FindShown(const Platform::Engine::Scene& scene, const std::string& name);

}  // namespace Vorn::Apps
