#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>

namespace Vorn::Utility::Collections {

// Small operations on any sized collection.
class ListExtensions {
public:
    ListExtensions() = delete;

    // count − 1; −1 for an empty collection.
    template <std::ranges::sized_range R>
    static int32_t LastIndex(const R& collection) {
        return static_cast<int32_t>(std::ranges::size(collection)) - 1;
    }

    // The last element, or the element type's default (empty pointer, zero, empty text) for an empty
    // list.
    template <std::ranges::bidirectional_range R>
    static std::ranges::range_value_t<R> LastItem(const R& list) {
        if (std::ranges::empty(list)) return std::ranges::range_value_t<R>{};
        return *std::ranges::prev(std::ranges::end(list));
    }

    // The element whose extracted value is smallest, the first of several equal ones; none for an
    // empty list. An element whose value is NaN is never preferred over one already found.
    template <std::ranges::forward_range R, typename Extractor>
        requires std::invocable<Extractor&, const std::ranges::range_value_t<R>&>
    static std::optional<std::ranges::range_value_t<R>> FindMin(const R& list, Extractor valueExtractor) {
        auto it = std::ranges::begin(list);
        const auto end = std::ranges::end(list);
        if (it == end) return std::nullopt;
        auto best = it;
        float bestValue = static_cast<float>(std::invoke(valueExtractor, *it));
        for (++it; it != end; ++it) {
            const float value = static_cast<float>(std::invoke(valueExtractor, *it));
            if (value < bestValue) {
                best = it;
                bestValue = value;
            }
        }
        return *best;
    }
};

}  // namespace Vorn::Utility::Collections
