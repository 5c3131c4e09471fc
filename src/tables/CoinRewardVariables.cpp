#include "tables/CoinRewardVariables.h"

#include "utility/MathUtility.h"

#include <algorithm>
#include <limits>

namespace Vorn::Tables {

namespace {

using Utility::Math::MathUtility;

constexpr int32_t MaxAmount = std::numeric_limits<int32_t>::max();

// A float amount as coins: below 0 (or not a number) gives 0, beyond the 32-bit range the largest
// amount.
int32_t Saturate(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 2147483648.0f) return MaxAmount;
    return static_cast<int32_t>(value);
}

// To the nearest integer, halves to even (nearbyint in the default rounding mode).
int32_t Nearest(float value) { return Saturate(std::nearbyint(value)); }

// Toward zero.
int32_t Truncate(float value) { return Saturate(std::trunc(value)); }

}  // namespace

int32_t CoinRewardVariables::Bag3x(int32_t level) const {
    // T = A3x + L × C3x in 32-bit integers, saturating instead of wrapping.
    int64_t total = int64_t{A3x} + int64_t{level} * int64_t{C3x};
    return static_cast<int32_t>(std::clamp<int64_t>(total, 0, MaxAmount));
}

int32_t CoinRewardVariables::Bag2x(int32_t level) const {
    const float share = std::min(A2x, static_cast<float>(level) * 0.01f + C2x);
    return Nearest(MathUtility::CeilToInterval(share * static_cast<float>(Bag3x(level)), 500.0f));
}

int32_t CoinRewardVariables::Bag1x(int32_t level) const {
    return Nearest(MathUtility::CeilToInterval(static_cast<float>(Bag2x(level)) / static_cast<float>(A1x), 500.0f));
}

int32_t CoinRewardVariables::Coins3x(int32_t level) const {
    return Nearest(static_cast<float>(Bag3x(level)) / static_cast<float>(A3xC));
}

int32_t CoinRewardVariables::Coins2x(int32_t level) const {
    return Truncate(MathUtility::CeilToInterval(static_cast<float>(Bag1x(level)) / A2xC, 100.0f));
}

int32_t CoinRewardVariables::Coins1x(int32_t level) const {
    return Truncate(MathUtility::CeilToInterval(static_cast<float>(Coins2x(level)) / A1xC, 100.0f));
}

}  // namespace Vorn::Tables
