#pragma once

#include "model/RevengeActionData.h"
#include "platform/engine/core/EventSubscription.h"
#include "view/ui/SocialEventEntry.h"

#include <string>

namespace Vorn::Platform::Engine {
class Button;
class Text;
}  // namespace Vorn::Platform::Engine

namespace Vorn::View::UI {

// One revenge line: an attacker and the button that takes revenge on it.
class RevengeEntry final : public SocialEventEntry<Model::RevengeActionData> {
public:
    // Editor fields: the button and its text, and the button's three texts.
    Platform::Engine::Button* _revengeButton = nullptr;
    Platform::Engine::Text* _revengeText = nullptr;
    std::string _enabledText = "REVENGE";
    std::string _disabledText = "NO REVENGE LEFT";
    std::string _hadRevengeText = "DONE";

    // Without revenge points every button is off; else it is on exactly while the revenge on this
    // friend is open.
    void SetRevengeActive(bool hasNoRevengeLeft, bool canTakeRevenge);

protected:
    void Awake() override;

private:
    Platform::Engine::EventSubscription _onButton;
};

}  // namespace Vorn::View::UI
