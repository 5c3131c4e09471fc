#pragma once

#include "model/InteractionMode.h"

namespace Vorn::Platform::DI {
class Container;
}

namespace Vorn::Installer {

// The Attack and Raid scenes: the territory classes again, over a copy of the target's territory
// (the app-wide calculators keep the player's own level), and the attack controller of the scene's
// interaction mode.
class AttackTerritoryInstaller {
public:
    explicit AttackTerritoryInstaller(Model::InteractionMode interaction) : _interaction(interaction) {}

    void InstallBindings(Platform::DI::Container& sceneContainer);

private:
    Model::InteractionMode _interaction;
};

}  // namespace Vorn::Installer
