#pragma once

#include "vocabulary/CachedValue.h"

namespace Vorn::Model {

// The tutorial's step, stored under "tutorial_step" (0: not started).
class Tutorial {
public:
    Tutorial() : _currentStep("tutorial_step", 0) {}

    int32_t CurrentStep() const { return _currentStep.Value(); }
    void SetCurrentStep(int32_t step) { _currentStep.SetValue(step); }

private:
    Controller::CachedValue<int32_t> _currentStep;
};

}  // namespace Vorn::Model
