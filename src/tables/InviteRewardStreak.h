#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <vector>

namespace Vorn::Tables {

class IInviteRewardStreak {
public:
    virtual ~IInviteRewardStreak() = default;
    // The bracket of a territory level: how many bracket ends lie below it.
    virtual int32_t GetBraket(int32_t level) const = 0;
};

// The territory levels that end the invite streak's brackets, ascending.
struct InviteRewardStreak final : IInviteRewardStreak {
    std::vector<int32_t> BraketLevelEnd{5, 10, 20, 40, 80};

    int32_t GetBraket(int32_t level) const override { return GetBraketFromSortedLevelEndArray(BraketLevelEnd, level); }

    // The index of the first entry that is at least level; the length when there is none.
    static int32_t GetBraketFromSortedLevelEndArray(const std::vector<int32_t>& ends, int32_t level) {
        int32_t index = 0;
        while (index < static_cast<int32_t>(ends.size()) && ends[index] < level) ++index;
        return index;
    }

    VORN_FIELDS(InviteRewardStreak, BraketLevelEnd)
};

}  // namespace Vorn::Tables
