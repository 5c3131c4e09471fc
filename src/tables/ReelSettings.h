#pragma once

#include "platform/json/Record.h"
#include "tables/SpinDirection.h"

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

    // Every number within what a playable reel needs: a spin must end within a few seconds of
    // frames, a symbol must be at least a pixel high. A reel brakes towards a speed floor and creeps
    // the last bit at it, so the floor must be above 0 (else it would never arrive) and not above
    // the cruise speed.
    template <typename Reader>
    void Validate(Reader& reader) const {
        reader.Range("MaxRotation", MaxRotation, -360.0f, 360.0f);
        reader.Range("SymbolHeight", SymbolHeight, 1.0f, 4096.0f);
        reader.Range("TotalSpinDuration", TotalSpinDuration, 0.0f, 30.0f);
        reader.Range("StartSpinDuration", StartSpinDuration, 0.0f, 10.0f);
        reader.Range("StartDelay", StartDelay, 0.0f, 10.0f);
        reader.Range("StartDelayDeviation", StartDelayDeviation, 0.0f, 10.0f);
        reader.Range("StopSpinDuration", StopSpinDuration, 0.0f, 10.0f);
        const bool cruise = reader.Range("ConstSpinVelocity", ConstSpinVelocity, 1.0f, 100000.0f);
        if (reader.Range("MinStopSpinVelocity", MinStopSpinVelocity, 1.0f, 100000.0f) && cruise &&
            MinStopSpinVelocity > ConstSpinVelocity)
            reader.FailAt("MinStopSpinVelocity", "must not be above ConstSpinVelocity");
    }
};

}  // namespace Vorn::Tables
