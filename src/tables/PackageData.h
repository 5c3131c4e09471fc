#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Tables {

// One package of the shop. `Title` is the game's own key of the package; `ProductIDAndroid` the
// product id in the purchase store.
struct PackageData {
    std::string Title;
    std::string Description;
    int32_t Tier = 1;  // the package's size step, 1 the smallest
    std::string ProductIDAndroid;

    VORN_FIELDS(PackageData, Title, Description, Tier, ProductIDAndroid)
};

}  // namespace Vorn::Tables
