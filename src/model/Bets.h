#pragma once

#include "model/IBets.h"
#include "tables/BetFactors.h"
#include "vocabulary/CachedValue.h"

#include <algorithm>
#include <limits>

namespace Vorn::Model {

// The bet in use ("bets.currentModificator", default 1) with its step ("bets.currentModificatorBracketIndex",
// default 0); the maximum is not stored and starts at 1, step 0, at every start.
class Bets final : public IBets {
public:
    // A stored bet below 1 (the smallest bet factor) or a step outside stepCount steps cannot be
    // played: it is clamped on reading, with a warning.
    explicit Bets(int32_t stepCount = std::numeric_limits<int32_t>::max())
        : _currentModificator("bets.currentModificator", 1), _modificatorBracketIndex("bets.currentModificatorBracketIndex", 0) {
        _currentModificator.ClampRead(1, std::numeric_limits<int32_t>::max());
        _modificatorBracketIndex.ClampRead(0, std::max(stepCount, 1) - 1);
    }
    explicit Bets(const Tables::BetFactors& factors) : Bets(static_cast<int32_t>(factors.BonusEnergySettings.size())) {}

    int32_t CurrentModificator() const override { return _currentModificator.Value(); }
    void SetCurrentModificator(int32_t modificator) override { _currentModificator.SetValue(modificator); }
    int32_t ModificatorBracketIndex() const override { return _modificatorBracketIndex.Value(); }
    void SetModificatorBracketIndex(int32_t index) override { _modificatorBracketIndex.SetValue(index); }
    int32_t MaxModificator() const override { return _maxModificator; }
    void SetMaxModificator(int32_t modificator) override { _maxModificator = modificator; }
    int32_t MaxModificatorBracketIndex() const override { return _maxModificatorBracketIndex; }
    void SetMaxModificatorBracketIndex(int32_t index) override { _maxModificatorBracketIndex = index; }

private:
    Controller::CachedValue<int32_t> _currentModificator;
    Controller::CachedValue<int32_t> _modificatorBracketIndex;
    int32_t _maxModificator = 1;
    int32_t _maxModificatorBracketIndex = 0;
};

}  // namespace Vorn::Model
