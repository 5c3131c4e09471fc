/*
 * Shows the player's id from the support controller and opens the support link; before Init the id
 * is empty and OnSupport does nothing.
 */
#include "view/ui/SettingsView.h"

#include "controller/SupportController.h"
#include "platform/engine/ui/Text.h"

namespace Vorn::View::UI {

void SettingsView::Init(Controller::SupportController& support) {
    _support = &support;
    // Fills the text if the screen was enabled before _support was set.
    OnEnable();
}

std::string SettingsView::UserID() const { return _support ? _support->UserID() : std::string(); }

void SettingsView::OnSupport() {
    if (_support) _support->OpenUrl();
}

void SettingsView::OnEnable() {
    if (PlayerId && _support) PlayerId->SetText("Player ID: " + UserID());
}

}  // namespace Vorn::View::UI
