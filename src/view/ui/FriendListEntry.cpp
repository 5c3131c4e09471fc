/*
 * Waking subscribes the row's first button to OnClick, which passes FacebookId to whichever
 * callback is set at the time of the press.
 */
#include "view/ui/FriendListEntry.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace Vorn::View::UI {

void FriendListEntry::Awake() {
    if (auto* button = GetGameObject().GetComponentInChildren<Platform::Engine::Button>())
        _onButton = button->Clicked().Subscribe([this] { OnClick(); });
}

void FriendListEntry::OnClick() {
    if (OnClickEvent) OnClickEvent(FacebookId);
}

}  // namespace Vorn::View::UI
