/*
 * Connects the row's button on waking; a press passes the row itself to OnClickEvent, so the
 * receiver can read its FacebookId.
 */
#include "view/ui/LeaderboardEntry.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace Vorn::View::UI {

void LeaderboardEntry::Awake() {
    if (auto* button = GetGameObject().GetComponentInChildren<Platform::Engine::Button>()) {
        _onButton = button->Clicked().Subscribe([this] { OnClick(); });
    }
}

void LeaderboardEntry::OnClick() {
    if (OnClickEvent) OnClickEvent(*this);
}

}  // namespace Vorn::View::UI
