#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/EventSubscription.h"
#include "platform/services/ads/IAdPlayer.h"

#include <functional>

namespace Vorn::Platform::Engine {
class BackClosable;
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace Vorn::Platform::Engine

namespace Vorn::Platform::Services {

// The ad service's full-screen ad, for a machine without real ads: a countdown of Seconds, then a
// close button. Closing once it has run ends the ad finished; SKIP (or the back key) before that
// ends it skipped. One ad at a time.
class AdPlaceholder final : public Engine::Component, public IAdPlayer {
public:
    static constexpr float Seconds = 5.0f;

    static AdPlaceholder& Build(Engine::Scene& scene);

    void Play(std::function<void(ShowResult)> ended) override;
    bool IsShown() const;
    // Seconds until the close button shows; 0 once it does.
    float SecondsLeft() const { return _left; }

    struct Parts {
        Engine::GameObject* root = nullptr;
        Engine::Text* countdown = nullptr;
        Engine::Button* skip = nullptr;
        Engine::Button* close = nullptr;
        Engine::BackClosable* back = nullptr;
    };
    explicit AdPlaceholder(Parts parts);

protected:
    void Update(float frameTime) override;

private:
    void End(ShowResult result);
    void ShowLeft();

    Parts _parts;
    std::function<void(ShowResult)> _ended;
    float _left = 0.0f;
    int _shownSeconds = -1;
    Engine::EventSubscription _onSkip;
    Engine::EventSubscription _onClose;
};

}  // namespace Vorn::Platform::Services
