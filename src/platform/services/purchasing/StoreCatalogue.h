/*
 * Holds the listings and the retired product id, and checks them after reading. Validate reports
 * each problem to the reader with the path of the field, such as "Listings[2].Price", and gathers
 * the ids on the way so that duplicates and a listed retired id can be found.
 */
#pragma once

#include "platform/json/Record.h"
#include "platform/services/Decimal.h"
#include "platform/services/purchasing/StoreListing.h"

#include <set>
#include <string>
#include <vector>

namespace Vorn::Platform::Services {

// What the stand-in purchase store sells (assets/StoreCatalogue.json), and the product id that a
// purchase of outcome UnknownProduct is delivered as (one the game no longer lists).
struct StoreCatalogue {
    std::vector<StoreListing> Listings;
    std::string RetiredProductId;

    VORN_FIELDS(StoreCatalogue, Listings, RetiredProductId)

    template <typename Reader>
    void Validate(Reader& reader) const {
        std::set<std::string> ids;
        for (size_t i = 0; i < Listings.size(); ++i) {
            const auto& listing = Listings[i];
            const std::string at = "Listings[" + std::to_string(i) + "].";
            if (listing.ProductId.empty()) reader.FailAt(at + "ProductId", "must not be empty");
            if (!ids.insert(listing.ProductId).second) reader.FailAt(at + "ProductId", "is listed twice");
            const auto price = Decimal::Parse(listing.Price);
            // The parsed value serves only this check; the text is kept, and the store parses it
            // again when it makes a product.
            if (!price || price->Mantissa() < 0)
                reader.FailAt(at + "Price", "must be a decimal number such as 4.99, not below 0");
            if (!IsCurrencyCode(listing.Currency)) reader.FailAt(at + "Currency", "must be three capital letters");
        }
        if (RetiredProductId.empty()) reader.FailAt("RetiredProductId", "must not be empty");
        // A listed id here would turn the UnknownProduct outcome into an ordinary sale.
        if (ids.contains(RetiredProductId)) reader.FailAt("RetiredProductId", "must not be a listed product");
    }

    // Checks the form only: "EUR" passes, "eur" and "EURO" do not, and an unassigned code such as
    // "XQZ" passes.
    static bool IsCurrencyCode(const std::string& code) {
        if (code.size() != 3) return false;
        for (const char c : code)
            if (c < 'A' || c > 'Z') return false;
        return true;
    }
};

}  // namespace Vorn::Platform::Services
