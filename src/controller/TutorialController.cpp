/*
 * Keeps the tutorial's progress in the model and announces its changes. IncreaseStep goes through
 * SetStep, so counting up and jumping fire the same signals, and a step that is already current
 * fires none.
 */
#include "controller/TutorialController.h"

#include "controller/IAppsflyerTracking.h"
#include "model/Tutorial.h"
#include "platform/signals/SignalHub.h"
#include "signals/TutorialCompleted.h"
#include "signals/TutorialStarted.h"
#include "signals/TutorialStepSet.h"

#include <limits>

namespace Vorn::Controller {

TutorialController::TutorialController(Platform::Signals::SignalHub& signalBus, Model::Tutorial& tutorial,
                                       IAppsflyerTracking& appsflyer)
    : _signalBus(signalBus), _tutorial(tutorial), _appsflyer(appsflyer) {}

bool TutorialController::IsTutorialCompleted() const { return _tutorial.CurrentStep() >= TutorialCompletedStep; }

int32_t TutorialController::Step() const { return _tutorial.CurrentStep(); }

void TutorialController::IncreaseStep() {
    if (Step() == std::numeric_limits<int32_t>::max()) return;  // long past the end; nothing to count
    SetStep(Step() + 1);
}

void TutorialController::SetStep(int32_t step) {
    if (step == _tutorial.CurrentStep()) return;
    // The model is written before the signals, so a handler that calls Step() sees the new value.
    _tutorial.SetCurrentStep(step);
    _signalBus.Fire<Signals::TutorialStepSet>();
    // These compare exact steps: a jump from 29 to 31 makes IsTutorialCompleted() true but fires
    // no TutorialCompleted.
    if (step == 1) {
        _signalBus.Fire<Signals::TutorialStarted>();
    } else if (step == TutorialCompletedStep) {
        _signalBus.Fire<Signals::TutorialCompleted>();
        _appsflyer.TutorialComplete();
    }
}

}  // namespace Vorn::Controller
