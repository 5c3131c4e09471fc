#pragma once

#include "platform/json/Record.h"

#include <cmath>
#include <cstdint>

namespace Vorn::Tables {

// The variables of the coin formulas of coin and bag combinations. Each formula takes the
// one-based territory level L and gives the coins before the bet multiplier; the steps are
// computed in single precision as the balancing sheet does, so the results land on the same
// interval ceilings (at L = 5 the bag two-of-a-kind is 0.165 × 120000 = 19799.998 in floats, lifted
// to 20000).
struct CoinRewardVariables {
    int32_t A3x = 70000;
    int32_t C3x = 10000;
    float A2x = 0.2f;
    float C2x = 0.115f;
    int32_t A1x = 2;
    int32_t A3xC = 4;
    float A2xC = 2.5f;
    float A1xC = 2.0f;

    VORN_FIELDS(CoinRewardVariables, A3x, C3x, A2x, C2x, A1x, A3xC, A2xC, A1xC)

    // Results saturate at the largest 32-bit amount and never go below 0.
    int32_t Bag3x(int32_t level) const;
    int32_t Bag2x(int32_t level) const;
    int32_t Bag1x(int32_t level) const;
    int32_t Coins3x(int32_t level) const;
    int32_t Coins2x(int32_t level) const;
    int32_t Coins1x(int32_t level) const;

    // The divisors must be above 0 and nothing may be negative: the formulas would divide by zero
    // or pay negative coins.
    template <typename Reader>
    void Validate(Reader& reader) const {
        if (A3x < 0) reader.FailAt("A3x", "must not be negative");
        if (C3x < 0) reader.FailAt("C3x", "must not be negative");
        if (!(std::isfinite(A2x) && A2x >= 0)) reader.FailAt("A2x", "must be a number of at least 0");
        if (!(std::isfinite(C2x) && C2x >= 0)) reader.FailAt("C2x", "must be a number of at least 0");
        if (A1x <= 0) reader.FailAt("A1x", "must be above 0");
        if (A3xC <= 0) reader.FailAt("A3xC", "must be above 0");
        if (!(std::isfinite(A2xC) && A2xC > 0)) reader.FailAt("A2xC", "must be above 0");
        if (!(std::isfinite(A1xC) && A1xC > 0)) reader.FailAt("A1xC", "must be above 0");
    }
};

}  // namespace Vorn::Tables
