#pragma once

#include "platform/json/Record.h"

#include <string>

namespace Vorn::Platform::Services {

// A product the stand-in store sells: its id and its price as the store would localise it.
// `Price` is a decimal text ("4.99"), read exactly; `PriceText` is what the player sees ("4,99 €").
struct StoreListing {
    std::string ProductId;
    std::string Price;
    std::string PriceText;
    std::string Currency;  // ISO 4217, three capital letters

    VORN_FIELDS(StoreListing, ProductId, Price, PriceText, Currency)
};

}  // namespace Vorn::Platform::Services
