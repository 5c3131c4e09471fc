#include "tables/Locations.h"

#include <algorithm>

namespace Vorn::Tables {

std::optional<Model::MapLocation> Locations::GetLocation(const std::string& locationName) const {
    auto it = std::find(_locationNamesInOrder.begin(), _locationNamesInOrder.end(), locationName);
    if (it == _locationNamesInOrder.end()) return std::nullopt;
    return GetLocation(static_cast<int32_t>(it - _locationNamesInOrder.begin()));
}

std::optional<Model::MapLocation> Locations::GetLocation(int32_t position) const {
    if (_sprites.empty()) return std::nullopt;
    const auto count = static_cast<int64_t>(_sprites.size());
    // A negative position wraps as well, so that no position leaves the lists.
    const auto p = ((int64_t{position} % count) + count) % count;
    if (p >= static_cast<int64_t>(_locationNamesInOrder.size())) return std::nullopt;
    const std::string& name = _locationNamesInOrder[p];
    if (!HasSprite(name)) return std::nullopt;
    // The picture is the one named like the location.
    return Model::MapLocation(static_cast<int32_t>(p), name, name);
}

bool Locations::HasSprite(const std::string& name) const {
    return std::find(_sprites.begin(), _sprites.end(), name) != _sprites.end();
}

}  // namespace Vorn::Tables
