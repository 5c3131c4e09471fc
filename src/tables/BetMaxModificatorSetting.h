#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Tables {

// One bet step: from BonusEnergyLevel energy on, the player may bet BetFactor.
struct BetMaxModificatorSetting {
    int32_t BonusEnergyLevel = 0;
    int32_t BetFactor = 1;

    VORN_FIELDS(BetMaxModificatorSetting, BonusEnergyLevel, BetFactor)
};

}  // namespace Vorn::Tables
