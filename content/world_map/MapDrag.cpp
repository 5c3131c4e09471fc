/*
 * Turns a pointer drag into a vertical move of the map strip, limited by the background's edges,
 * then lets the scroller bring the background along.
 */
#include "world_map/MapDrag.h"

#include "platform/engine/core/Screen.h"
#include "platform/engine/input/PointerEventData.h"
#include "platform/engine/scene/GameObject.h"
#include "view/world_map/MapScroller.h"

#include <algorithm>

namespace Vorn::Content {

void MapDrag::OnDrag(const Platform::Engine::PointerEventData& data) {
    if (!_strip || !_background) return;
    auto& strip = _strip->Transform();
    auto position = strip.WorldPosition();
    // The background reaches below the strip's bottom by `below` and above its top likewise.
    float below = position.y - _background->Transform().WorldBounds().YMin();
    float height = _background->Transform().WorldBounds().height;
    auto screen = static_cast<float>(Services().screen.Height());
    // With a screen of 960, a background of 1200 and `below` at 100, the strip may move between
    // -140 and 100.
    float lowest = screen - height + below;
    // A background shorter than the screen would put `lowest` above `below`, and std::clamp needs
    // ordered bounds; std::min then pins the strip at `below`.
    float y = std::clamp(position.y + data.delta.y, std::min(lowest, below), below);
    strip.SetWorldPosition({position.x, y});
    if (_scroller) _scroller->UpdateBackground();
}

}  // namespace Vorn::Content
