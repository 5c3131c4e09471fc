#pragma once

#include "platform/json/Record.h"
#include "tables/ReelSettings.h"

#include <string>
#include <vector>

namespace Vorn::Tables {

// The tuning of the slot machine's three reels, left to right. Their own delays and durations
// set how the reels stagger at the start and in which order they stop.
struct ReelTuning {
    static constexpr size_t ReelCount = 3;

    std::vector<ReelSettings> Reels;

    VORN_FIELDS(ReelTuning, Reels)

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (Reels.size() != ReelCount)
            reader.FailAt("Reels", "must hold one entry per reel (" + std::to_string(ReelCount) + "), not " +
                                       std::to_string(Reels.size()));
    }
};

}  // namespace Vorn::Tables
