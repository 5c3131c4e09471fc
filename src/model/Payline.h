#pragma once

#include "model/PaylineCombination.h"
#include "vocabulary/CachedValue.h"

#include <utility>

namespace Vorn::Model {

// The combination of the last spin (stored under "payline.lastCombination", so the reels show it
// again at the next start) and, in memory only, a combination queued for the next spin.
class Payline {
public:
    // A new player's reels: "money_slot" three times, showing one coin.
    static PaylineCombination DefaultCombination();

    Payline();

    const PaylineCombination& LastCombination() const { return _lastCombination.Value(); }
    void SetLastCombination(PaylineCombination combination) { _lastCombination.SetValue(std::move(combination)); }

    bool IsCombinationQueued() const { return _isCombinationQueued; }
    void SetIsCombinationQueued(bool queued) { _isCombinationQueued = queued; }
    const PaylineCombination& QueuedCombination() const { return _queuedCombination; }
    void SetQueuedCombination(PaylineCombination combination) { _queuedCombination = std::move(combination); }

    // A spin has drawn a combination during this run.
    bool HasSetPaylineOnce() const { return _hasSetPaylineOnce; }
    void SetHasSetPaylineOnce(bool set) { _hasSetPaylineOnce = set; }

private:
    Controller::CachedValue<PaylineCombination> _lastCombination;
    bool _isCombinationQueued = false;
    PaylineCombination _queuedCombination;
    bool _hasSetPaylineOnce = false;
};

}  // namespace Vorn::Model
