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

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (NormalEnergyMaxAmount < 0) reader.FailAt("NormalEnergyMaxAmount", "must not be negative");
        if (!(PassiveRegenIntervalInSeconds > 0)) reader.FailAt("PassiveRegenIntervalInSeconds", "must be above 0");
        if (EnergyPerRegeneration < 0) reader.FailAt("EnergyPerRegeneration", "must not be negative");
    }
};

}  // namespace Vorn::Tables
