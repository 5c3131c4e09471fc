#pragma once

#include "platform/json/Record.h"
#include "tables/PackageCategory.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::Tables {

// The shop's catalogue. `TitleAndID` is derived: RebuildTitleAndID fills it from the categories
// when the asset has loaded.
class PurchaseDB {
public:
    std::vector<PackageCategory> PackageCategories;
    std::vector<std::pair<std::string, std::string>> TitleAndID;

    VORN_FIELDS(PurchaseDB, PackageCategories)

    // One (Title, ProductIDAndroid) pair per package: categories in order, packages in order.
    void RebuildTitleAndID();
    // The product id of the first package of that title (ordinal comparison).
    std::optional<std::string> GetID(const std::string& title) const;
    // The title of the first package of that product id.
    std::optional<std::string> GetTitle(const std::string& id) const;

    template <typename Reader>
    void Validate(Reader& reader) const {
        std::set<std::string> titles;
        for (size_t c = 0; c < PackageCategories.size(); ++c) {
            const auto& category = PackageCategories[c];
            const std::string at = "PackageCategories[" + std::to_string(c) + "].";
            if (category.Resource == Model::GameResources::None)
                reader.FailAt(at + "Resource", "must be a resource that a package can pay");
            for (size_t p = 0; p < category.Packages.size(); ++p) {
                const auto& package = category.Packages[p];
                const std::string field = at + "Packages[" + std::to_string(p) + "].";
                if (package.Title.empty()) reader.FailAt(field + "Title", "must not be empty");
                if (!titles.insert(package.Title).second)
                    reader.FailAt(field + "Title", "\"" + package.Title + "\" is used by another package");
                // The coin formula has factors for tiers 1 to 6 only.
                if (category.Resource == Model::GameResources::Coin && (package.Tier < 1 || package.Tier > 6))
                    reader.FailAt(field + "Tier", "must be 1 to 6 for a coin package");
                if (package.ProductIDAndroid.empty()) reader.FailAt(field + "ProductIDAndroid", "must not be empty");
            }
        }
    }
};

}  // namespace Vorn::Tables
