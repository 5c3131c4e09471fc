/*
 * Regroups the flat formula variables into maps keyed by tier, and finds the bracket a level falls
 * in.
 */
#include "tables/CoinPayoutVariables.h"

namespace Vorn::Tables {

CoinPayoutVariables::Variables CoinPayoutVariables::Deconstruct() const {
    return Variables{A, B1, B2, {{2, C2}, {3, C3}, {4, C4}, {5, C5}, {6, C6}}, {{2, D2}, {3, D3}, {4, D4}, {5, D5}, {6, D6}}};
}

std::pair<int32_t, CoinPayoutBracket> CoinPayoutVariables::GetBracket(int32_t levelOneBased) const {
    if (PayoutPrackets.empty()) return {0, CoinPayoutBracket{}};  // refused at load; kept safe regardless
    int32_t index = 0;
    for (size_t i = 0; i < PayoutPrackets.size(); ++i) {
        // Relies on the ascending order that Validate checks: with starts 1, 5 and 13, level 7
        // stops at 13 and keeps index 1.
        if (PayoutPrackets[i].StartLevel > levelOneBased) break;
        index = static_cast<int32_t>(i);
    }
    return {index, PayoutPrackets[static_cast<size_t>(index)]};
}

}  // namespace Vorn::Tables
