/*
 * Connects the button's click to OnButtonClicked and derives the button's state and text from two
 * flags.
 */
#include "view/ui/RevengeEntry.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace Vorn::View::UI {

void RevengeEntry::Awake() {
    if (_revengeButton) _onButton = _revengeButton->Clicked().Subscribe([this] { OnButtonClicked(); });
}

void RevengeEntry::SetRevengeActive(bool hasNoRevengeLeft, bool canTakeRevenge) {
    const bool enabled = !hasNoRevengeLeft && canTakeRevenge;
    // Having no points outranks the friend's state: (true, false) still gives _disabledText, and
    // (false, false) gives _hadRevengeText.
    const std::string& text = hasNoRevengeLeft ? _disabledText : canTakeRevenge ? _enabledText : _hadRevengeText;
    if (_revengeButton) _revengeButton->SetInteractable(enabled);
    if (_revengeText) _revengeText->SetText(text);
}

}  // namespace Vorn::View::UI
