#pragma once

namespace Vorn::Platform::DI {
class Container;
}

namespace Vorn::Installer {

// The ViewFriend scene: the territory classes again, over a copy of the viewed friend's territory.
class ViewTerritoryInstaller {
public:
    void InstallBindings(Platform::DI::Container& sceneContainer);
};

}  // namespace Vorn::Installer
