#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Vorn::Tables {

// The band of a territory level in a list of bands in ascending MinLevel (counted from 1): the last
// band whose MinLevel is at most level + 1, or the first band when none is. An empty list (refused
// when an asset is loaded) answers a default band.
template <typename Band>
const Band& ChooseBand(const std::vector<Band>& bands, int32_t levelZeroBased) {
    static const Band none{};
    if (bands.empty()) return none;
    const int64_t reach = int64_t{levelZeroBased} + 1;
    for (auto it = bands.rbegin(); it != bands.rend(); ++it)
        if (it->MinLevel <= reach) return *it;
    return bands.front();
}

// The asset rule of every band list: not empty, ascending MinLevel.
template <typename Reader, typename Band>
void ValidateBands(Reader& reader, std::string_view field, const std::vector<Band>& bands) {
    if (bands.empty()) reader.FailAt(field, "must hold at least one band");
    for (size_t i = 1; i < bands.size(); ++i)
        if (bands[i].MinLevel < bands[i - 1].MinLevel) return reader.FailAt(field, "must be in ascending MinLevel");
}

}  // namespace Vorn::Tables
