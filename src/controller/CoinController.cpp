/*
 * Each balance change ends in SetCoins, which stores the amount before firing CoinAmountChanged,
 * so listeners that read it back get the new one. Gain and Pay saturate at the 64-bit limits
 * instead of wrapping. Neither refuses a negative amount: a negative gain is a loss.
 */
#include "controller/CoinController.h"

#include "model/ICoins.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/CoinAmountChanged.h"

#include <limits>

namespace Vorn::Controller {

int64_t CoinController::Amount() const { return _coins.Amount(); }

int64_t CoinController::LastChangeAmount() const { return _coins.LastChangeAmount(); }

void CoinController::SetCoins(int64_t amount) {
    _coins.SetAmount(amount);
    _signalBus.Fire<Signals::CoinAmountChanged>();
}

void CoinController::Gain(int64_t amount) {
    int64_t sum = 0;
    // Overflow needs two operands of the same sign, so the sign of amount alone tells which limit
    // was passed. The wrapped value left in sum is then replaced.
    if (__builtin_add_overflow(Amount(), amount, &sum)) {
        if (amount > 0) {
            constexpr int64_t max = std::numeric_limits<int64_t>::max();
            Platform::Log::Warning("Reached max coin amount of {0}. Impressive!", max);
            sum = max;
        } else {
            // A loss past the smallest amount must not turn into the largest one.
            constexpr int64_t min = std::numeric_limits<int64_t>::min();
            Platform::Log::Warning("Reached min coin amount of {0}.", min);
            sum = min;
        }
    }
    SetCoins(sum);
}

bool CoinController::Pay(int64_t amount) {
    // Past this check the rest cannot be negative: 100 coins cover a price of 100 and leave 0.
    if (!CanAfford(amount)) return false;
    int64_t rest = 0;
    if (__builtin_sub_overflow(Amount(), amount, &rest)) {
        // Only a negative price gets here: it is a gain, saturated like one.
        constexpr int64_t max = std::numeric_limits<int64_t>::max();
        Platform::Log::Warning("Reached max coin amount of {0}. Impressive!", max);
        rest = max;
    }
    SetCoins(rest);
    return true;
}

}  // namespace Vorn::Controller
