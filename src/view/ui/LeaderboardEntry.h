#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Vorn::Platform::Engine {
class Image;
class Text;
}  // namespace Vorn::Platform::Engine

namespace Vorn::View::UI {

// One leaderboard row: a name, a score and a picture. A tap on the row's button (the first Button
// of the row's objects) runs OnClickEvent.
class LeaderboardEntry final : public Platform::Engine::Component {
public:
    // Editor fields (may be null).
    Platform::Engine::Text* Name = nullptr;
    Platform::Engine::Text* Level = nullptr;
    Platform::Engine::Image* Avatar = nullptr;

    std::string FacebookId;
    int32_t SortScore = 0;
    std::function<void(LeaderboardEntry&)> OnClickEvent;
    bool IsMe = false;

    void OnClick();

protected:
    void Awake() override;

private:
    Platform::Engine::EventSubscription _onButton;
};

}  // namespace Vorn::View::UI
