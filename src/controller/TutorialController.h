#pragma once

#include <cstdint>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class Tutorial;
}

namespace Vorn::Controller {

class IAppsflyerTracking;

// The tutorial's step counter; the script itself lives in the scenes' flow graphs. The tutorial
// is complete from step 30 on.
class TutorialController {
public:
    static constexpr int32_t TutorialCompletedStep = 30;

    TutorialController(Platform::Signals::SignalHub& signalBus, Model::Tutorial& tutorial,
                       IAppsflyerTracking& appsflyer);

    bool IsTutorialCompleted() const;
    int32_t Step() const;
    void IncreaseStep();
    // Any step, also a lower one. Fires TutorialStepSet on a change; then TutorialStarted on
    // reaching exactly 1, or TutorialCompleted (and the AppsFlyer event) on reaching exactly 30.
    void SetStep(int32_t step);

private:
    Platform::Signals::SignalHub& _signalBus;
    Model::Tutorial& _tutorial;
    IAppsflyerTracking& _appsflyer;
};

}  // namespace Vorn::Controller
