#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/scene/Component.h"

#include <functional>
#include <string>

namespace Vorn::Platform::Engine {
class Image;
class Text;
}  // namespace Vorn::Platform::Engine

namespace Vorn::View::UI {

// One row of the friend list: the friend's first name, stars and picture. The list fills it and
// sets OnClickEvent; the row's button (the first one in the row) calls OnClick.
class FriendListEntry final : public Platform::Engine::Component {
public:
    // Editor fields, set by the row template.
    Platform::Engine::Text* Name = nullptr;
    Platform::Engine::Text* Level = nullptr;
    Platform::Engine::Image* Avatar = nullptr;

    std::string FacebookId;
    std::function<void(const std::string&)> OnClickEvent;

    // Runs OnClickEvent with FacebookId when one is set.
    void OnClick();

protected:
    void Awake() override;

private:
    Platform::Engine::EventSubscription _onButton;
};

}  // namespace Vorn::View::UI
