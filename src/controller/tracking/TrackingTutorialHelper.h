#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Vorn::Model {
class Tutorial;
}

namespace Vorn::Controller {
class TutorialController;
}

namespace Vorn::Controller::Tracking {

// The funnel's name of the tutorial's current step: the step in two digits, "_" and its state
// ("05_SPIN_1_COMPLETED").
class TrackingTutorialHelper {
public:
    TrackingTutorialHelper(TutorialController& tutorialController, Model::Tutorial& tutorial);

    // None for a step without a state (logged as an error).
    std::optional<std::string> CurrentStateName() const;
    static std::optional<std::string> StateName(int32_t step);

private:
    Model::Tutorial& _tutorial;
};

}  // namespace Vorn::Controller::Tracking
