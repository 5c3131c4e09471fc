#pragma once

#include "model/BribeActionData.h"
#include "platform/engine/core/EventSubscription.h"
#include "view/ui/SocialEventEntry.h"

namespace Vorn::Platform::Engine {
class Button;
class Text;
}  // namespace Vorn::Platform::Engine

namespace Vorn::View::UI {

// One line of a bribe list: a friend, what waits from them and what the line's button does.
class BribesEntry final : public SocialEventEntry<Model::BribeActionData> {
public:
    // Editor fields: the line's action button and its text.
    Platform::Engine::Button* _revengeButton = nullptr;
    Platform::Engine::Text* _buttonText = nullptr;

    // The button offers what CurrentAction.Interaction allows: send, collect, both, or nothing
    // (disabled, "Already bribed").
    void SetBribeStatus();

protected:
    // The line's button reports the tap to the list.
    void Awake() override;

private:
    Platform::Engine::EventSubscription _onButton;
};

}  // namespace Vorn::View::UI
