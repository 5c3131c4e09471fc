#include "controller/RevengeController.h"

#include "model/Revenge.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/RevengeAmountChanged.h"

#include <limits>

namespace Vorn::Controller {

RevengeController::RevengeController(Platform::Signals::SignalHub& signalBus, Model::Revenge& revenge, const ITime& time)
    : _signalBus(signalBus), _revenge(revenge), _time(time) {}

int32_t RevengeController::Amount() const { return _revenge.Amount(); }

void RevengeController::SetRevenge(int32_t amount) {
    _revenge.SetAmount(amount);
    _signalBus.Fire<Signals::RevengeAmountChanged>();
}

void RevengeController::Gain(int32_t amount) {
    int32_t sum = 0;
    if (__builtin_add_overflow(Amount(), amount, &sum)) {
        if (amount > 0) {
            constexpr int32_t max = std::numeric_limits<int32_t>::max();
            Platform::Log::Warning("Reached max revenge amount of {0}. Release your anger!", max);
            sum = max;
        } else {
            sum = std::numeric_limits<int32_t>::min();
        }
    }
    SetRevenge(sum);
}

void RevengeController::Loose(int32_t amount) {
    int32_t rest = 0;
    // Unbounded below, but a wrap-around past the smallest amount is not allowed to become a gain.
    if (__builtin_sub_overflow(Amount(), amount, &rest))
        rest = amount > 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    SetRevenge(rest);
}

}  // namespace Vorn::Controller
