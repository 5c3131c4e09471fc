/*
 * Lets callers read the tutorial step from the model and change it through the controller, both
 * stored by Init. Changes requested before Init are dropped with a warning.
 */
#include "view/TutorialView.h"

#include "controller/TutorialController.h"
#include "model/Tutorial.h"
#include "platform/log/Log.h"

namespace Vorn::View {

void TutorialView::Init(Model::Tutorial& tutorial, Controller::TutorialController& controller) {
    _tutorial = &tutorial;
    _controller = &controller;
}

bool TutorialView::IsWired() const {
    if (_controller) return true;
    Platform::Log::Warning("TutorialView used before Init");
    return false;
}

// Before Init this answers 0 without a warning, unlike the two calls that change the step.
int32_t TutorialView::CurrentStep() const { return _tutorial ? _tutorial->CurrentStep() : 0; }

void TutorialView::IncreaseStep() {
    if (IsWired()) _controller->IncreaseStep();
}

void TutorialView::SetStep(int32_t step) {
    if (IsWired()) _controller->SetStep(step);
}

}  // namespace Vorn::View
