#pragma once

#include "platform/json/Record.h"
#include "utility/RandomGenerator.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

namespace Vorn::Utility::Random {

// The one shared pseudo-random generator of the game (symbol choices, reel strips, generated
// targets, raid slots). It is seeded from the system clock at its first use unless Seed() was
// called before; Seed() may also be called again to restart a repeatable sequence. Each thread
// has a sequence of its own; the game uses it from its main thread only.
class RandomUtil {
public:
    RandomUtil() = delete;

    static void Seed(uint64_t seed);

    // Uniform in 0 … count − 1; −1 when count is 0.
    static int32_t RandomIndex(size_t count);
    // Uniform in min … max − 1; min when the range is empty.
    static int32_t Range(int32_t min, int32_t max);

    // A uniformly chosen element of an array or list; none for an empty one.
    template <typename Collection>
    static std::optional<typename Collection::value_type> ChooseRandomItem(const Collection& items) {
        int32_t index = -1;
        return ChooseRandomItem(items, index);
    }

    // As above, and index tells which element was chosen (−1 for an empty collection).
    template <typename Collection>
    static std::optional<typename Collection::value_type> ChooseRandomItem(const Collection& items, int32_t& index) {
        index = RandomIndex(static_cast<size_t>(std::size(items)));
        if (index < 0) return std::nullopt;
        return *std::next(std::begin(items), index);
    }

    // A uniform choice among the declared values of an enumeration.
    template <Json::NamedEnum E>
    static E ChooseRandomItem() {
        constexpr auto entries = Json::EnumEntries<E>();
        return entries[static_cast<size_t>(RandomIndex(entries.size()))].first;
    }

private:
    static RandomGenerator& Generator();
};

}  // namespace Vorn::Utility::Random
