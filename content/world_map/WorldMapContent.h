#pragma once

namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The world map in "Map": a tall strip with one location per territory (the first at the bottom)
// over the map's background, built by the map scroller from a location template, draggable up and
// down, with the map's flow and a button back to the slot machine.
void BuildWorldMap(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

}  // namespace Vorn::Content
