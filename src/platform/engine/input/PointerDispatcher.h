#pragma once

#include "platform/engine/core/Vector2.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/PointerEventData.h"
#include "platform/engine/scene/ObjectRef.h"

#include <array>

namespace Vorn::Platform::Engine {

class SceneManager;
class Time;

// Hands the frame's pointer events to the objects under the pointer (the engine's event system).
//
// The object hit is the top-most active object (in drawing order: later siblings and children
// above) whose rectangle holds the point and that catches the pointer: it has a raycast-target
// component (a visible image or text) or a pointer handler. The event goes to the nearest object,
// from the hit one up through its parents, with a component that handles it; every handling
// component of that object (active and enabled) is called.
//
// - Down: IPointerDownHandler of the pressed object.
// - Up: IPointerUpHandler of the object that got the press, wherever the pointer is; then
//   IPointerClickHandler when the pointer is released over the same click handler it went down on.
// - Drag: once a pressed pointer has moved DragThreshold pixels from where it went down,
//   IBeginDragHandler, then IDragHandler on each move, IEndDragHandler on release. When the drag
//   goes to another object than the press, the press gets its Up at once and no click follows.
class PointerDispatcher {
public:
    PointerDispatcher(SceneManager& scenes, const Time& time);

    void Process(const Input& input);
    // The top-most object that catches the pointer at a world point, or null.
    GameObject* HitTest(Vector2 position) const;

    float DragThreshold() const { return _dragThreshold; }
    // Ten pixels by default: a finger on a phone wobbles a few pixels in a tap.
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

private:
    struct Pointer {
        bool down = false;
        bool dragging = false;
        Vector2 pressPosition;
        Vector2 position;
        ObjectRef press;      // receives up (and click)
        ObjectRef clickTarget;
        ObjectRef drag;       // receives begin / drag / end
    };

    void OnDown(int id, Vector2 position);
    void OnMove(int id, Vector2 position);
    void OnUp(int id, Vector2 position);
    PointerEventData MakeData(int id, const Pointer& pointer, Vector2 delta) const;

    SceneManager& _scenes;
    const Time& _time;
    std::array<Pointer, Input::MaxPointers> _pointers;
    float _dragThreshold = 10.0f;
};

}  // namespace Vorn::Platform::Engine
