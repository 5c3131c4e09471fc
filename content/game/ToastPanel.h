#pragma once

#include "platform/engine/scene/Component.h"

#include <deque>
#include <string>

namespace Vorn::Platform::Engine {
class GameObject;
class Image;
class Text;
}  // namespace Vorn::Platform::Engine

namespace Vorn::Content {

// Shows short notices one after the other: each slides up into view, stays a moment and slides
// back down (over the machine below it, never over the buttons above). Notices that arrive
// meanwhile wait their turn.
class ToastPanel final : public Platform::Engine::Component {
public:
    static constexpr float SlideSeconds = 0.2f;
    static constexpr float ShowSeconds = 2.2f;

    // `panel` is the sliding notice (hidden while idle), with its icon and text.
    ToastPanel(Platform::Engine::GameObject& panel, Platform::Engine::Image& icon, Platform::Engine::Text& text)
        : _panel(panel), _icon(icon), _text(text) {}

    void Show(std::string text, std::string iconSprite);
    // The notice on screen, or "" while idle.
    const std::string& Current() const { return _current; }
    size_t Waiting() const { return _queue.size(); }

protected:
    void Awake() override;
    void Update(float frameTime) override;

private:
    struct Notice {
        std::string text;
        std::string icon;
    };
    void Next();

    Platform::Engine::GameObject& _panel;
    Platform::Engine::Image& _icon;
    Platform::Engine::Text& _text;
    std::deque<Notice> _queue;
    std::string _current;
    float _elapsed = 0.0f;
    float _restY = 0.0f;
};

}  // namespace Vorn::Content
