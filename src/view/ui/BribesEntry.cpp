/*
 * Subscribes the line's button to the click handler and derives its text and enabled state from
 * CurrentAction, which must therefore be set before SetBribeStatus runs.
 */
#include "view/ui/BribesEntry.h"

#include "model/BribeModeInteraction.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace Vorn::View::UI {

void BribesEntry::Awake() {
    if (_revengeButton) _onButton = _revengeButton->Clicked().Subscribe([this] { OnButtonClicked(); });
}

void BribesEntry::SetBribeStatus() {
    using Model::BribeModeInteraction;
    const BribeModeInteraction interaction = CurrentAction.Interaction;
    const bool send = Model::HasFlag(interaction, BribeModeInteraction::Send);
    const bool collect = Model::HasFlag(interaction, BribeModeInteraction::Collect);
    // Both flags can be set together, so that case is tested first; otherwise such a line would
    // read just "Send".
    const char* text = send && collect ? "Collect and Send" : send ? "Send" : collect ? "Collect" : "Already bribed";
    if (_revengeButton) _revengeButton->SetInteractable(send || collect);
    if (_buttonText) _buttonText->SetText(text);
}

}  // namespace Vorn::View::UI
