#pragma once

#include "platform/services/purchasing/PurchaseStoreTypes.h"

#include <string>

namespace Vorn::Platform::Services {

// One product the game registers with the store when it starts it.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;

    bool operator==(const ProductDefinition&) const = default;
};

}  // namespace Vorn::Platform::Services
