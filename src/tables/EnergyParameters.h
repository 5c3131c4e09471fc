#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Tables {

// Copied into the energy model when it is made; a change applies from the next start.
struct EnergyParameters {
    int32_t NormalEnergyMaxAmount = 0;
    double PassiveRegenIntervalInSeconds = 0;
    int32_t EnergyPerRegeneration = 0;

    VORN_FIELDS(EnergyParameters, NormalEnergyMaxAmount, PassiveRegenIntervalInSeconds, EnergyPerRegeneration)

    // At least a second and at most a year between regenerations: the interval becomes
    // milliseconds that the spin rules and the HUD count down.
    static constexpr double LongestRegenIntervalInSeconds = 365.0 * 86400.0;
    static constexpr int32_t MostEnergy = 1'000'000;

    template <typename Reader>
    void Validate(Reader& reader) const {
        reader.Range("NormalEnergyMaxAmount", NormalEnergyMaxAmount, 0, MostEnergy);
        reader.Range("PassiveRegenIntervalInSeconds", PassiveRegenIntervalInSeconds, 1.0, LongestRegenIntervalInSeconds);
        reader.Range("EnergyPerRegeneration", EnergyPerRegeneration, 0, MostEnergy);
    }
};

}  // namespace Vorn::Tables
