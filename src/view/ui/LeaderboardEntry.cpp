#include "view/ui/LeaderboardEntry.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"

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
