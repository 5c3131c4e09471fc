#pragma once

#include "platform/Result.h"
#include "tables/EnergyParameters.h"
#include "tables/ShieldBrackets.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn::Json {
class AssetLoader;
}

namespace Vorn::Installer {

// Every data asset of the game, loaded and checked once at start. The installers hand them to
// the containers as instances, so this object outlives every container.
struct GameAssets {
    Tables::EnergyParameters EnergyParameters;
    Tables::ShieldBrackets ShieldBrackets;

    // Loads every asset file; the error lists every file and field that failed.
    static Platform::Result<std::unique_ptr<GameAssets>> Load(const Json::AssetLoader& loader);
};

}  // namespace Vorn::Installer
