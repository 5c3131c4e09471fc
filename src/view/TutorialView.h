#pragma once

#include <cstdint>

namespace Vorn::Model {
class Tutorial;
}
namespace Vorn::Controller {
class TutorialController;
}

namespace Vorn::View {

// The flow graphs' handle on the tutorial: they read the step and advance it through here. Calls
// made before Init are refused with a warning.
class TutorialView {
public:
    void Init(Model::Tutorial& tutorial, Controller::TutorialController& controller);

    // The model's step; 0 before Init.
    int32_t CurrentStep() const;
    void IncreaseStep();
    void SetStep(int32_t step);

private:
    bool IsWired() const;

    Model::Tutorial* _tutorial = nullptr;
    Controller::TutorialController* _controller = nullptr;
};

}  // namespace Vorn::View
