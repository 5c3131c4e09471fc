#pragma once

#include "model/ITerritoryLevel.h"
#include "vocabulary/CachedValue.h"

namespace Vorn::Model {

// The player's territory level, stored under "level" (0 for a new player). The level is not
// checked against the territory table here: TerritoryController and LevelController guard it.
class TerritoryLevel final : public ITerritoryLevel {
public:
    TerritoryLevel() : _level("level") {}

    int32_t Level() const override { return _level.Value(); }
    void SetLevel(int32_t level) override { _level.SetValue(level); }

private:
    Controller::CachedValue<int32_t> _level;
};

}  // namespace Vorn::Model
