#pragma once

namespace Vorn::Platform::DI {
class Container;
}
namespace Vorn::Platform::Engine {
class GameObject;
}

namespace Vorn::Installer {

// The Game scene's components that its other objects receive: the territory view, found on the
// scene object that carries it.
class SlotMachineMonoInstaller {
public:
    explicit SlotMachineMonoInstaller(Platform::Engine::GameObject& territoryViewObj)
        : _territoryViewObj(territoryViewObj) {}

    // An object without a TerritoryView is logged as an error and nothing is bound.
    void InstallBindings(Platform::DI::Container& scene);

private:
    Platform::Engine::GameObject& _territoryViewObj;
};

}  // namespace Vorn::Installer
