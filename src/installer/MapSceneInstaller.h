#pragma once

namespace Vorn::Platform::DI {
class Container;
}
namespace Vorn::Tables {
class Locations;
}

namespace Vorn::Installer {

// The WorldMap scene: the locations asset, its look-up by name and the map controller.
class MapSceneInstaller {
public:
    explicit MapSceneInstaller(const Tables::Locations& locations) : _locations(locations) {}

    void InstallBindings(Platform::DI::Container& sceneContainer);

private:
    const Tables::Locations& _locations;
};

}  // namespace Vorn::Installer
