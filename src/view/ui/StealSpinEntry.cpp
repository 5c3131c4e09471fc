/*
 * Shows the record in CurrentAction on the button and its text, so that record has to be set
 * before SetStealSpinData; Awake subscribes to clicks.
 */
#include "view/ui/StealSpinEntry.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace Vorn::View::UI {

void StealSpinEntry::Awake() {
    if (_button) _onButton = _button->Clicked().Subscribe([this] { OnButtonClicked(); });
}

void StealSpinEntry::SetStealSpinData() {
    if (_button) _button->SetInteractable(CurrentAction.CanSteal);
    if (_buttonText) _buttonText->SetText(CurrentAction.CanSteal ? StealText : RobbedText);
}

}  // namespace Vorn::View::UI
