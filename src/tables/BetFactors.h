#pragma once

#include "platform/json/Record.h"
#include "tables/BetMaxModificatorSetting.h"

#include <string>
#include <vector>

namespace Vorn::Tables {

// The bet steps, in ascending BonusEnergyLevel; at least one. A step's factor is both the reward
// multiplier and the energy a spin costs, so it is at least 1: a factor of 0 would make spins free
// and a negative one would pay energy for spinning.
struct BetFactors {
    std::vector<BetMaxModificatorSetting> BonusEnergySettings;

    VORN_FIELDS(BetFactors, BonusEnergySettings)

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (BonusEnergySettings.empty()) reader.FailAt("BonusEnergySettings", "must hold at least one step");
        for (size_t i = 0; i < BonusEnergySettings.size(); ++i) {
            const std::string at = "BonusEnergySettings[" + std::to_string(i) + "]";
            // A factor multiplies rewards and energy costs: up to a thousand keeps both in range.
            reader.Range(at + ".BetFactor", BonusEnergySettings[i].BetFactor, 1, 1000);
            reader.Range(at + ".BonusEnergyLevel", BonusEnergySettings[i].BonusEnergyLevel, 0, 1'000'000);
            if (i > 0 && BonusEnergySettings[i].BonusEnergyLevel < BonusEnergySettings[i - 1].BonusEnergyLevel)
                reader.FailAt(at + ".BonusEnergyLevel", "must not be below the step before it");
        }
    }
};

}  // namespace Vorn::Tables
