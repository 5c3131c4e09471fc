#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <string>

namespace Vorn::Platform::Services {
class Decimal;
}

namespace Vorn::Controller::Purchasing {

// Turns the store's receipt of a purchase into the text the backend checks: standard Base64 of
// {"jsonData": the purchase data, "signature": the store's signature of it, "priceMicros",
// "currency"}.
class GooglePurchaseReceiptParser {
public:
    // The price times 1000 (the unit the backend speaks), exactly in decimal and truncated:
    // 4.99 gives 4990 and 2.01 gives 2010.
    static int64_t PriceMicros(const Platform::Services::Decimal& price);

    // An error that names what is missing, never the receipt's content, when the receipt is not
    // a JSON object with a text "Payload" that is itself an object with the texts "json" and
    // "signature".
    Platform::Result<std::string> GetReceiptBase64(const std::string& receiptJSON, int64_t priceMicros,
                                                   const std::string& isoCurrencyCode) const;
};

}  // namespace Vorn::Controller::Purchasing
