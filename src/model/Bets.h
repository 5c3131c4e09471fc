#pragma once

#include "controller/CachedValue.h"
#include "model/IBets.h"

namespace Vorn::Model {

// The bet in use ("bets.currentModificator", default 1) with its step ("bets.currentModificatorBracketIndex",
// default 0); the maximum is not stored and starts at 1, step 0, at every start.
class Bets final : public IBets {
public:
    Bets() : _currentModificator("bets.currentModificator", 1), _modificatorBracketIndex("bets.currentModificatorBracketIndex", 0) {}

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
