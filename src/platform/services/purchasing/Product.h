#pragma once

#include "platform/services/Decimal.h"
#include "platform/services/purchasing/PurchaseStoreTypes.h"

#include <string>

namespace Vorn::Platform::Services {

// A product as the started store knows it: its price in the player's currency and, once bought,
// the receipt of its last purchase (a JSON text; empty before).
struct Product {
    std::string id;
    ProductType type = ProductType::Consumable;
    Decimal localizedPrice;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    std::string receipt;
    std::string transactionID;
};

}  // namespace Vorn::Platform::Services
