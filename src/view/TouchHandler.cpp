/*
 * Turns a finished drag into a stage switch. The start of the drag records time and press
 * position; its end records the release, has CheckSwipe classify the movement, and passes a mainly
 * vertical swipe to SceneTransition unless a blocking object is active. Horizontal swipes found
 * here only compete with vertical ones.
 */
#include "view/TouchHandler.h"

#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/PointerEventData.h"
#include "platform/engine/scene/GameObject.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/SceneTransition.h"

#include <cmath>

namespace Vorn::View {

using Platform::Engine::Vector2;

void TouchHandler::Awake() {
    // Read once on waking, so changing invertedSwipe later has no effect.
    _directionFactor = invertedSwipe ? 1.0f : -1.0f;
    if (!_sceneTransition) _sceneTransition = GetComponent<SceneTransition>();
}

void TouchHandler::OnBeginDrag(const Platform::Engine::PointerEventData& data) {
    _touching = true;
    _dragBeginTime = Services().time.GameTime();
    // The press, not the point where the drag threshold was crossed: the whole gesture counts.
    _startPosition = data.pressPosition;
}

void TouchHandler::OnEndDrag(const Platform::Engine::PointerEventData& data) {
    _touching = false;
    _endPosition = data.position;
    Swipe swipe = CheckSwipe();
    if (!swipe.Any() || !swipe.vertical) return;
    // When both axes qualify, the vertical one must be strictly longer; an exact diagonal is
    // ignored.
    if (swipe.horizontal && std::abs(swipe.delta.y) <= std::abs(swipe.delta.x)) return;
    if (IsBlocked()) return;
    OnSwipeVertical(swipe.delta.y);
}

TouchHandler::Swipe TouchHandler::CheckSwipe() const {
    auto height = static_cast<float>(Services().screen.Height());
    Swipe swipe;
    Vector2 moved = _endPosition - _startPosition;
    // Both axes are divided by the height, so equal pixel distances weigh the same: 192 pixels on
    // a 1920 high screen give 0.1 either way.
    swipe.delta = {moved.x / height, moved.y / height};
    // Measured up to the moment of this call, so a later call sees a longer drag.
    double elapsed = Services().time.GameTime() - _dragBeginTime;
    swipe.horizontal = elapsed <= swipeMaxDurationHorizontal && std::abs(swipe.delta.x) >= swipeMinDistanceHorizontal;
    swipe.vertical = elapsed <= swipeMaxDurationVertical && std::abs(swipe.delta.y) >= swipeMinDistanceVertical;
    return swipe;
}

void TouchHandler::OnSwipeVertical(float swipeDeltaY) {
    // Only the sign matters: a delta of -0.2 with the default factor -1 gives 1, the territory.
    float d = (swipeDeltaY < 0.0f ? -1.0f : 1.0f) * _directionFactor;
    if (!_sceneTransition) return;
    _sceneTransition->TransitionToStage(d > 0.0f ? SceneStage::Territory : SceneStage::SlotMachine);
}

void TouchHandler::OnSwipeHorizontal(float swipeDeltaX) {
    Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(swipeDeltaX >= 0.0f ? _openMenuSignal
                                                                                     : _closeMenuSignal);
}

bool TouchHandler::IsBlocked() const {
    for (const auto* object : _blockingStageTransitionWhenActive)
        if (object && object->ActiveInHierarchy()) return true;
    return false;
}

}  // namespace Vorn::View
