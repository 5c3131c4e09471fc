#pragma once

#include "tables/ComboCategories.h"
#include "vocabulary/CachedValue.h"

#include <cstdint>

namespace Vorn::Model {

// The frenzy counter of event three-of-a-kinds ("frenzy"), whether the frenzy of the current
// threshold was triggered ("frenzyIsTriggered") and the category that counts
// ("frenzyTrackedCategory", as its number). The threshold is not stored: every start begins at 2.
class Frenzy {
public:
    static constexpr int32_t StartThreshold = 2;

    Frenzy();

    int32_t Amount() const { return _amount.Value(); }
    void SetAmount(int32_t amount) { _amount.SetValue(amount); }
    bool HasFrenzyTriggered() const { return _hasFrenzyTriggered.Value(); }
    void SetHasFrenzyTriggered(bool triggered) { _hasFrenzyTriggered.SetValue(triggered); }
    // A stored number that is no category (damaged storage) reads as Coin.
    Tables::ComboCategories TrackedCategory() const;
    void SetTrackedCategory(Tables::ComboCategories category);
    int32_t Threshold() const { return _threshold; }
    void SetThreshold(int32_t threshold) { _threshold = threshold; }

private:
    Controller::CachedValue<int32_t> _amount;
    Controller::CachedValue<bool> _hasFrenzyTriggered;
    Controller::CachedValue<int32_t> _trackedCategory;
    int32_t _threshold = StartThreshold;
};

}  // namespace Vorn::Model
