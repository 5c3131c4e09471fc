#pragma once

#include "tables/ComboCategories.h"
#include "vocabulary/TargetCombo.h"

#include <cstdint>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class Frenzy;
}

namespace Vorn::Controller {

// The frenzy counter: event three-of-a-kinds of the tracked category count up to a threshold,
// at which the frenzy bar triggers a frenzy.
class FrenzyController {
public:
    FrenzyController(Platform::Signals::SignalHub& signalBus, Model::Frenzy& frenzy);

    bool IsThresholdReached() const;
    void GainFrenzy();
    // Only above 0.
    void LooseFrenzy();
    void FrenzyTriggered();
    // Moves to the next threshold and category; the counter keeps what exceeded the old threshold.
    void SetNextThreshold(int32_t newThreshold, Tables::ComboCategories trackedCombo);
    // An event three-of-a-kind of the tracked category.
    bool IsFrenzyCombination(const TargetCombo& targetCombo) const;

private:
    int32_t FrenzyAmount() const;
    // Stores the counter and fires FrenzyAmountChanged.
    void SetFrenzyAmount(int32_t amount);

    Platform::Signals::SignalHub& _signalBus;
    Model::Frenzy& _frenzy;
};

}  // namespace Vorn::Controller
