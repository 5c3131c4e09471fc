#pragma once

namespace Vorn::Platform::DI {
class Container;
}
namespace Vorn::Tables {
struct SlotMachineDB;
}

namespace Vorn::Installer {

struct GameAssets;

// The Game scene's slot machine: the machines by level, the scene's own signals, the slot
// machine controller and the controller that runs the effects of combinations.
class SlotMachineInstaller {
public:
    explicit SlotMachineInstaller(const GameAssets& assets);

    // Into the Game scene's container, whose parent is the app-wide container. The scene's signal
    // hub (a child of the app-wide hub) is bound here unless another installer of the scene
    // bound it first.
    void InstallBindings(Platform::DI::Container& scene);

private:
    const Tables::SlotMachineDB& _slotMachineDB;
};

}  // namespace Vorn::Installer
