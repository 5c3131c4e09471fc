#pragma once

#include "platform/json/Record.h"
#include "view/slot_machine/SpinDirection.h"

#include <cmath>
#include <string>

namespace Vorn::Tables {

// The tuning of one reel: its look (tilt, symbol spacing), its direction, and the timing and
// speeds of its spin. Distances are layout units, times seconds, speeds units per second.
struct ReelSettings {
    float MaxRotation = 40.0f;
    float SymbolHeight = 120.0f;
    float TotalSpinDuration = 1.5f;
    View::SlotMachine::SpinDirection Direction = View::SlotMachine::SpinDirection::Down;
    float StartSpinDuration = 0.25f;
    float StartDelay = 0.0f;
    float StartDelayDeviation = 0.0f;
    float ConstSpinVelocity = 2400.0f;
    float StopSpinDuration = 0.5f;
    float MinStopSpinVelocity = 300.0f;

    VORN_FIELDS(ReelSettings, MaxRotation, SymbolHeight, TotalSpinDuration, Direction, StartSpinDuration, StartDelay,
                StartDelayDeviation, ConstSpinVelocity, StopSpinDuration, MinStopSpinVelocity)

    // A reel brakes towards a speed floor and creeps the last bit at it, so the floor must be above
    // 0 (else it would never arrive) and not above the cruise speed.
    template <typename Reader>
    void Validate(Reader& reader) const {
        auto finite = [&](const char* field, float value) {
            if (!std::isfinite(value)) reader.FailAt(field, "must be a finite number");
            return std::isfinite(value);
        };
        auto notNegative = [&](const char* field, float value) {
            if (finite(field, value) && value < 0) reader.FailAt(field, "must not be negative");
        };
        finite("MaxRotation", MaxRotation);
        if (finite("SymbolHeight", SymbolHeight) && !(SymbolHeight > 0)) reader.FailAt("SymbolHeight", "must be above 0");
        notNegative("TotalSpinDuration", TotalSpinDuration);
        notNegative("StartSpinDuration", StartSpinDuration);
        notNegative("StartDelay", StartDelay);
        notNegative("StartDelayDeviation", StartDelayDeviation);
        notNegative("StopSpinDuration", StopSpinDuration);
        if (finite("ConstSpinVelocity", ConstSpinVelocity) && !(ConstSpinVelocity > 0))
            reader.FailAt("ConstSpinVelocity", "must be above 0");
        if (finite("MinStopSpinVelocity", MinStopSpinVelocity)) {
            if (!(MinStopSpinVelocity > 0)) reader.FailAt("MinStopSpinVelocity", "must be above 0");
            else if (MinStopSpinVelocity > ConstSpinVelocity)
                reader.FailAt("MinStopSpinVelocity", "must not be above ConstSpinVelocity");
        }
    }
};

}  // namespace Vorn::Tables
