#include "installer/GameAssets.h"

#include "platform/json/AssetLoader.h"

namespace Vorn::Installer {

Platform::Result<std::unique_ptr<GameAssets>> GameAssets::Load(const Json::AssetLoader& loader) {
    auto assets = std::make_unique<GameAssets>();
    std::vector<std::string> errors;
    loader.LoadInto("EnergyParameters.json", assets->EnergyParameters, errors);
    loader.LoadInto("ShieldBrackets.json", assets->ShieldBrackets, errors);

    if (!errors.empty()) {
        std::string message = "the game's data assets are not usable:";
        for (const auto& error : errors) message += "\n" + error;
        return Platform::Error{message};
    }
    return assets;
}

}  // namespace Vorn::Installer
