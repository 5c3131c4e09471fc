#include "fuzz/support/FuzzGame.h"

#include "platform/json/AssetLoader.h"

#include <cstdlib>
#include <memory>

namespace Vorn::Fuzz {

const Installer::GameAssets& ShippedAssets() {
    static const std::unique_ptr<Installer::GameAssets> assets = [] {
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        if (!loaded) std::abort();  // the shipped assets load in every build; a fuzz run without them means nothing
        return std::move(*loaded);
    }();
    return *assets;
}

}  // namespace Vorn::Fuzz
