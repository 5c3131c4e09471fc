/*
 * Keeps the count of revenge tokens and closes revenge records. Gain, Loose and DidRevenge all
 * change the count through SetRevenge, so every change made here is announced by a signal.
 */
#include "controller/RevengeController.h"

#include "model/IHostilePlayerInteractions.h"
#include "model/Revenge.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/RevengeAmountChanged.h"
#include "vocabulary/ITime.h"
#include "vocabulary/LocalStoreBase.h"

#include <algorithm>
#include <limits>

namespace Vorn::Controller {

RevengeController::RevengeController(Platform::Signals::SignalHub& signalBus, Model::Revenge& revenge,
                                     Model::IHostilePlayerInteractions& interactions, const ITime& time)
    : _signalBus(signalBus), _revenge(revenge), _interactions(interactions), _time(time) {}

int32_t RevengeController::Amount() const { return _revenge.Amount(); }

void RevengeController::SetRevenge(int32_t amount) {
    _revenge.SetAmount(amount);
    _signalBus.Fire<Signals::RevengeAmountChanged>();
}

void RevengeController::Gain(int32_t amount) {
    int32_t sum = 0;
    // At 2,147,483,640 tokens a gain of 10 would overflow, so the sum stops at 2,147,483,647. A
    // negative amount can overflow downwards and stops at the smallest value, without a warning.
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

// A negative amount adds tokens, and its overflow stops at the largest value.
void RevengeController::Loose(int32_t amount) {
    int32_t rest = 0;
    // Unbounded below, but a wrap-around past the smallest amount is not allowed to become a gain.
    if (__builtin_sub_overflow(Amount(), amount, &rest))
        rest = amount > 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    SetRevenge(rest);
}

void RevengeController::DidRevenge(const std::string& friendID) {
    if (Amount() <= 0) {
        Platform::Log::Warning("Cant do revenge, already at zero or less!");
        return;
    }
    // This is a copy: the edits below count only once SetRevenges writes the whole list back.
    auto revenges = _interactions.Revenges();
    auto record = std::find_if(revenges.begin(), revenges.end(),
                               [&](const Model::RevengeData& r) { return r.FriendID == friendID; });
    // Both refusals come before the transaction and the first write, so a refused revenge changes
    // neither record nor tokens.
    if (record == revenges.end()) {
        Platform::Log::Warning("No revenge record for friend {0}; no revenge taken", friendID);
        return;
    }
    // One step of the rules: its writes are stored together or not at all.
    LocalStoreBase::Transaction step;
    record->LastRevengeTime = _time.GetTime();
    record->CanTakeRevenge = false;
    _interactions.SetRevenges(std::move(revenges));
    // Goes through SetRevenge, so RevengeAmountChanged fires after the record is closed and while
    // the transaction is still open.
    Loose(1);
}

}  // namespace Vorn::Controller
