#pragma once

#include "platform/engine/core/Vector2.h"
#include "platform/engine/input/IBeginDragHandler.h"
#include "platform/engine/input/IEndDragHandler.h"
#include "platform/engine/scene/Component.h"

#include <utility>
#include <vector>

namespace Vorn::Platform::Engine {
class GameObject;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}

namespace Vorn::View {

class SceneTransition;

// Swipes in the Game scene: a vertical swipe switches between the slot machine and the
// territory. Distances are fractions of the screen height, durations seconds of game time; a
// drag is measured from where the pointer went down to where it was released.
class TouchHandler final : public Platform::Engine::Component,
                           public Platform::Engine::IBeginDragHandler,
                           public Platform::Engine::IEndDragHandler {
public:
    // What CheckSwipe found.
    struct Swipe {
        bool horizontal = false;
        bool vertical = false;
        Platform::Engine::Vector2 delta;  // in screen heights
        bool Any() const { return horizontal || vertical; }
    };

    // Editor fields: set by the scene content after AddComponent.
    float swipeMinDistanceHorizontal = 0.05f;
    float swipeMaxDurationHorizontal = 0.75f;
    float swipeMinDistanceVertical = 0.05f;
    float swipeMaxDurationVertical = 0.75f;
    bool invertedSwipe = false;
    const Platform::FlowGraph::SignalDefinition* _openMenuSignal = nullptr;
    const Platform::FlowGraph::SignalDefinition* _closeMenuSignal = nullptr;
    // While any of these is active (a dialog, say), vertical swipes are ignored.
    std::vector<Platform::Engine::GameObject*> _blockingStageTransitionWhenActive;
    // The stage switch; unset: the SceneTransition on the same object, found when it wakes.
    SceneTransition* _sceneTransition = nullptr;

    std::pair<float, float> SwipeMinDistance() const { return {swipeMinDistanceHorizontal, swipeMinDistanceVertical}; }
    std::pair<float, float> SwipeMaxDuration() const { return {swipeMaxDurationHorizontal, swipeMaxDurationVertical}; }
    bool IsTouching() const { return _touching; }

    void OnBeginDrag(const Platform::Engine::PointerEventData& data) override;
    void OnEndDrag(const Platform::Engine::PointerEventData& data) override;
    Swipe CheckSwipe() const;
    // Down (with the default direction) opens the territory, up the slot machine.
    void OnSwipeVertical(float swipeDeltaY);
    // For the flow graphs: right (or none) opens the menu, left closes it.
    void OnSwipeHorizontal(float swipeDeltaX);

protected:
    void Awake() override;

private:
    bool IsBlocked() const;

    bool _touching = false;
    Platform::Engine::Vector2 _startPosition;
    Platform::Engine::Vector2 _endPosition;
    double _dragBeginTime = 0.0;
    float _directionFactor = -1.0f;
};

}  // namespace Vorn::View
