/*
 * Flattens the catalogue into pairs of title and product id and searches them in order. Lookups
 * see changed packages only after RebuildTitleAndID has run again.
 */
#include "tables/PurchaseDB.h"

namespace Vorn::Tables {

void PurchaseDB::RebuildTitleAndID() {
    // Without this, a second call would double the pairs.
    TitleAndID.clear();
    for (const auto& category : PackageCategories)
        for (const auto& package : category.Packages) TitleAndID.emplace_back(package.Title, package.ProductIDAndroid);
}

std::optional<std::string> PurchaseDB::GetID(const std::string& title) const {
    for (const auto& [t, id] : TitleAndID)
        if (t == title) return id;
    return std::nullopt;
}

std::optional<std::string> PurchaseDB::GetTitle(const std::string& id) const {
    for (const auto& [title, i] : TitleAndID)
        if (i == id) return title;
    return std::nullopt;
}

}  // namespace Vorn::Tables
