#pragma once

#include "model/StealSpinActionData.h"
#include "platform/engine/core/EventSubscription.h"
#include "view/ui/SocialEventEntry.h"

namespace Vorn::Platform::Engine {
class Button;
class Text;
}  // namespace Vorn::Platform::Engine

namespace Vorn::View::UI {

// One steal-spin line: a friend and the button that steals spins from it.
class StealSpinEntry final : public SocialEventEntry<Model::StealSpinActionData> {
public:
    static constexpr const char* StealText = "Steal Spins";
    static constexpr const char* RobbedText = "Already robbed!";

    // Editor fields: the button, its text and the countdown text (left as it is).
    Platform::Engine::Button* _button = nullptr;
    Platform::Engine::Text* _buttonText = nullptr;
    Platform::Engine::Text* _countdownText = nullptr;

    // The button is on exactly when the record can steal.
    void SetStealSpinData();

protected:
    void Awake() override;

private:
    Platform::Engine::EventSubscription _onButton;
};

}  // namespace Vorn::View::UI
