/*
 * Shows queued notices one at a time, sliding the panel up into place and down again. Show starts
 * a notice only when none is on; otherwise Update moves to the next one when the current time runs
 * out. The current text doubles as the busy mark, so a notice needs a text that isn't empty.
 */
#include "game/ToastPanel.h"

#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace Vorn::Content {

void ToastPanel::Awake() {
    // Has to be read before Update first moves the panel, as later positions are offsets from it.
    _restY = _panel.Transform().AnchoredPosition().y;
    _panel.SetActive(false);
}

void ToastPanel::Show(std::string text, std::string iconSprite) {
    _queue.push_back({std::move(text), std::move(iconSprite)});
    if (_current.empty()) Next();
}

void ToastPanel::Next() {
    if (_queue.empty()) {
        _current.clear();
        _panel.SetActive(false);
        return;
    }
    Notice notice = std::move(_queue.front());
    _queue.pop_front();
    _current = std::move(notice.text);
    _text.SetText(_current);
    _icon.SetSprite(Services().sprites, notice.icon);
    _elapsed = 0.0f;
    _panel.SetActive(true);
}

void ToastPanel::Update(float frameTime) {
    if (_current.empty()) return;
    _elapsed += frameTime;
    const float total = ShowSeconds + 2.0f * SlideSeconds;
    // Time beyond the total isn't carried over; the next notice starts from zero.
    if (_elapsed >= total) {
        Next();
        return;
    }
    // Below its place by its own height at both ends of the show.
    const float in = std::min(1.0f, _elapsed / SlideSeconds);
    const float out = std::min(1.0f, (total - _elapsed) / SlideSeconds);
    // The smaller ramp wins: halfway through either slide it is 0.5, which puts the panel half its
    // height below its place.
    const float shown = std::min(in, out);
    const float height = _panel.Transform().Size().y;
    auto& layout = _panel.Transform();
    layout.SetAnchoredPosition({layout.AnchoredPosition().x, _restY - (1.0f - shown) * height});
}

}  // namespace Vorn::Content
