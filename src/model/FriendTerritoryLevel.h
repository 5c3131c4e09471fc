#pragma once

#include "model/ITerritoryLevel.h"

namespace Vorn::Model {

// The shown player's territory level in a territory scene; in memory only.
class FriendTerritoryLevel final : public ITerritoryLevel {
public:
    int32_t Level() const override { return _level; }
    void SetLevel(int32_t level) override { _level = level; }

private:
    int32_t _level = 0;
};

}  // namespace Vorn::Model
