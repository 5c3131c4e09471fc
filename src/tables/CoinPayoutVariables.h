#pragma once

#include "platform/json/Record.h"
#include "tables/CoinPayoutBracket.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Vorn::Tables {

// The variables of the coin packages' formula. At least one bracket, in ascending StartLevel.
class CoinPayoutVariables {
public:
    int32_t A = 35000000;  // tier-1 base amount
    int32_t B1 = 100000;   // tier-1 growth per level in the first bracket
    int32_t B2 = 50000;    // tier-1 growth per level beyond level 13
    float C2 = 0.01f, C3 = 0.01f, C4 = 0.01f, C5 = 0.01f, C6 = 0.01f;
    float D2 = 0.01f, D3 = 0.01f, D4 = 0.01f, D5 = 0.01f, D6 = 0.01f;
    std::vector<CoinPayoutBracket> PayoutPrackets;

    VORN_FIELDS(CoinPayoutVariables, A, B1, B2, C2, C3, C4, C5, C6, D2, D3, D4, D5, D6, PayoutPrackets)

    struct Variables {
        int32_t A = 0;
        int32_t B1 = 0;
        int32_t B2 = 0;
        std::map<int32_t, float> CValues;  // tier 2 … 6 → first factor
        std::map<int32_t, float> DValues;  // tier 2 … 6 → second factor
    };
    Variables Deconstruct() const;

    // The bracket of one-based level L with its index: the last whose StartLevel is at most L;
    // the first when even that one starts above L.
    std::pair<int32_t, CoinPayoutBracket> GetBracket(int32_t levelOneBased) const;

    template <typename Reader>
    void Validate(Reader& reader) const {
        // The formula needs a bracket for every level; an empty list would leave it without one.
        if (PayoutPrackets.empty()) reader.FailAt("PayoutPrackets", "must hold at least one bracket");
        for (size_t i = 1; i < PayoutPrackets.size(); ++i)
            if (PayoutPrackets[i].StartLevel < PayoutPrackets[i - 1].StartLevel)
                reader.FailAt("PayoutPrackets", "must be in ascending StartLevel");
    }
};

}  // namespace Vorn::Tables
