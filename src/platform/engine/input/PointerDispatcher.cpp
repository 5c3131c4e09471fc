/*
 * Walks the frame's input events and calls the handlers on the objects they concern. OnDown
 * hit-tests once and fixes the targets for press, click and drag in the pointer's record; OnMove
 * and OnUp then work from that record, so a drag keeps its object wherever the pointer goes. Only
 * a click needs a second hit test, at the release. The records last across frames, one for each
 * pointer id, and a release resets its record.
 */
#include "platform/engine/input/PointerDispatcher.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/input/IBeginDragHandler.h"
#include "platform/engine/input/IDragHandler.h"
#include "platform/engine/input/IEndDragHandler.h"
#include "platform/engine/input/IPointerClickHandler.h"
#include "platform/engine/input/IPointerDownHandler.h"
#include "platform/engine/input/IPointerUpHandler.h"
#include "platform/engine/input/IRaycastTarget.h"
#include "platform/engine/scene/SceneManager.h"

namespace Vorn::Platform::Engine {

namespace {

template <typename Handler>
bool HasHandler(const GameObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (c.IsActiveAndEnabled() && dynamic_cast<Handler*>(&c)) return true;
    }
    return false;
}

// Decides whether the object stops the pointer, apart from who will handle the event. A raycast
// target that declines the point can still catch it through a handler interface on the same or
// another component.
bool CatchesPointer(const GameObject& object, Vector2 at) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        if (auto* target = dynamic_cast<IRaycastTarget*>(&c)) {
            if (target->IsRaycastTarget(at)) return true;
        }
        if (dynamic_cast<IPointerDownHandler*>(&c) || dynamic_cast<IPointerUpHandler*>(&c) ||
            dynamic_cast<IPointerClickHandler*>(&c) || dynamic_cast<IBeginDragHandler*>(&c) ||
            dynamic_cast<IDragHandler*>(&c) || dynamic_cast<IEndDragHandler*>(&c))
            return true;
    }
    return false;
}

// Starts at the hit object itself, so a child's own handler wins over its parent's. Gives null
// when no object up to the root has an active handler.
template <typename Handler>
GameObject* Bubble(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent()) {
        if (HasHandler<Handler>(*o)) return o;
    }
    return nullptr;
}

template <typename Handler, typename Call>
void Deliver(GameObject* object, Call call) {
    if (!object) return;
    // Index loop: a handler may add components to its object.
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& c = object->ComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(&c)) call(*handler);
        // The handler just called may have destroyed the object; its remaining components are then
        // not called.
        if (object->IsDestroyed()) return;
    }
}

}  // namespace

// Both arguments are kept by reference and must outlive the dispatcher.
PointerDispatcher::PointerDispatcher(SceneManager& scenes, const Time& time) : _scenes(scenes), _time(time) {}

GameObject* PointerDispatcher::HitTest(Vector2 position) const {
    GameObject* hit = nullptr;
    // Objects are visited in drawing order, so a later match lies above an earlier one and
    // overwrites it; the search must not stop at the first match.
    _scenes.ForEachActiveObject([&](GameObject& object) {
        if (object.Transform().ContainsWorldPoint(position) && CatchesPointer(object, position)) hit = &object;
    });
    return hit;
}

PointerEventData PointerDispatcher::MakeData(int id, const Pointer& pointer, Vector2 delta) const {
    PointerEventData data;
    data.pointerId = id;
    data.position = pointer.position;
    data.pressPosition = pointer.pressPosition;
    data.delta = delta;
    data.pressObject = pointer.press.Get();
    data.time = _time.GameTime();
    return data;
}

// The ids index _pointers unchecked; Input has already refused those outside 0 to MaxPointers - 1.
void PointerDispatcher::Process(const Input& input) {
    for (const InputEvent& event : input.FrameEvents()) {
        switch (event.kind) {
            case InputEvent::Kind::PointerDown: OnDown(event.pointerId, event.position); break;
            case InputEvent::Kind::PointerMove: OnMove(event.pointerId, event.position); break;
            case InputEvent::Kind::PointerUp: OnUp(event.pointerId, event.position); break;
            case InputEvent::Kind::KeyDown:
            case InputEvent::Kind::KeyUp: break;
        }
    }
}

void PointerDispatcher::OnDown(int id, Vector2 position) {
    Pointer& p = _pointers[id];
    if (p.down) OnUp(id, p.position);  // a lost release: close the old press first
    p = Pointer{};
    p.down = true;
    p.pressPosition = position;
    p.position = position;
    GameObject* hit = HitTest(position);
    // The pointer still counts as down, but with no targets: later moves cannot start a drag and
    // the release reaches no object.
    if (!hit) return;
    GameObject* downTarget = Bubble<IPointerDownHandler>(hit);
    GameObject* upTarget = Bubble<IPointerUpHandler>(hit);
    GameObject* clickTarget = Bubble<IPointerClickHandler>(hit);
    // One object owns the press, a down handler being preferred. If a child handles only up and
    // its parent handles down, the parent owns the press and the child gets no up.
    p.press = downTarget ? downTarget : (upTarget ? upTarget : clickTarget);
    p.clickTarget = clickTarget;
    // The interface is tried before the distance: a parent with IBeginDragHandler wins over a
    // nearer child that has only IDragHandler.
    p.drag = Bubble<IBeginDragHandler>(hit);
    if (!p.drag) p.drag = Bubble<IDragHandler>(hit);
    if (!p.drag) p.drag = Bubble<IEndDragHandler>(hit);
    PointerEventData data = MakeData(id, p, {});
    Deliver<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void PointerDispatcher::OnMove(int id, Vector2 position) {
    Pointer& p = _pointers[id];
    // Must be taken before p.position is overwritten, as it is measured from the previous event.
    Vector2 delta = position - p.position;
    p.position = position;
    if (!p.down) return;
    // Measured straight from the press point, not along the path. With the default threshold, a
    // press at (100, 100) starts a drag at (106, 108), exactly 10 away, but not at (106, 107).
    if (!p.dragging && p.drag && (position - p.pressPosition).Length() >= _dragThreshold) {
        p.dragging = true;
        GameObject* dragObject = p.drag.Get();
        GameObject* pressObject = p.press.Get();
        // When press and drag share one object, the press is kept, so a click can still follow the
        // drag if the release is over the click target.
        if (pressObject && pressObject != dragObject) {
            PointerEventData upData = MakeData(id, p, delta);
            Deliver<IPointerUpHandler>(pressObject, [&](IPointerUpHandler& h) { h.OnPointerUp(upData); });
            p.press.Reset();
            p.clickTarget.Reset();
        }
        PointerEventData data = MakeData(id, p, delta);
        Deliver<IBeginDragHandler>(p.drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // Not an else: the move that starts the drag also delivers OnDrag, with the same delta.
    if (p.dragging) {
        PointerEventData data = MakeData(id, p, delta);
        Deliver<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void PointerDispatcher::OnUp(int id, Vector2 position) {
    Pointer& p = _pointers[id];
    if (!p.down) return;
    // A release at a new place is first handled as a move, so it can still start a drag or end it
    // at the right position. The data built afterwards has zero delta.
    if (position != p.position) OnMove(id, position);
    PointerEventData data = MakeData(id, p, {});
    Deliver<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (GameObject* clickTarget = p.clickTarget.Get()) {
        GameObject* hit = HitTest(position);
        // Compares handlers, not hit objects: pressing a button's label and releasing on its icon
        // still clicks the button.
        if (hit && Bubble<IPointerClickHandler>(hit) == clickTarget)
            Deliver<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (p.dragging) {
        Deliver<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Clears the down flag too, so a second release for this pointer is ignored.
    p = Pointer{};
}

}  // namespace Vorn::Platform::Engine
