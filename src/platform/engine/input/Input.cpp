/*
 * Collects injected events and turns them into state that holds for one frame. The inject methods
 * only add to the queues, so readers see no change until BeginFrame swaps the queues in and
 * replays the events in order. The replay updates the held keys, the frame's key edges and the
 * pointers, which the getters then report. The replayed events stay available until the next
 * BeginFrame, for the dispatcher to walk.
 */
#include "platform/engine/input/Input.h"

#include "platform/log/Log.h"

namespace Vorn::Platform::Engine {

namespace {

// Does no range check: callers test ValidKey first or use events that Queue has let through.
size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key); }
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

}  // namespace

Input::Input() {
    // A burst of events (a swipe with many moves) fits without growing during a frame.
    _queue.reserve(256);
    _frameEvents.reserve(256);
}

// The one gate for events: BeginFrame indexes its arrays by key and pointer id unchecked, so a bad
// value must be dropped here.
void Input::Queue(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp) {
        if (!ValidKey(event.key)) {
            Log::Warning("Input: ignored unknown key {0}", static_cast<int>(event.key));
            return;
        }
    } else if (!ValidPointer(event.pointerId)) {
        Log::Warning("Input: ignored pointer {0}", event.pointerId);
        return;
    }
    _queue.push_back(event);
}

void Input::InjectPointerDown(Vector2 position, int pointerId) {
    Queue({InputEvent::Kind::PointerDown, pointerId, position, KeyCode::None});
}
void Input::InjectPointerMove(Vector2 position, int pointerId) {
    Queue({InputEvent::Kind::PointerMove, pointerId, position, KeyCode::None});
}
void Input::InjectPointerUp(Vector2 position, int pointerId) {
    Queue({InputEvent::Kind::PointerUp, pointerId, position, KeyCode::None});
}
void Input::InjectKeyDown(KeyCode key) { Queue({InputEvent::Kind::KeyDown, 0, {}, key}); }
void Input::InjectKeyUp(KeyCode key) { Queue({InputEvent::Kind::KeyUp, 0, {}, key}); }

// Text has its own buffer, so its order relative to key events is not kept.
void Input::InjectText(std::string_view text) { _queuedText.append(text); }

void Input::InjectTap(Vector2 position, int pointerId) {
    InjectPointerDown(position, pointerId);
    InjectPointerUp(position, pointerId);
}

void Input::InjectSwipe(Vector2 from, Vector2 to, int steps, int pointerId) {
    if (steps < 1) steps = 1;
    InjectPointerDown(from, pointerId);
    // From x = 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100; the last one is already
    // at the release point.
    for (int i = 1; i <= steps; ++i) InjectPointerMove(from + (to - from) * (static_cast<float>(i) / steps), pointerId);
    InjectPointerUp(to, pointerId);
}

void Input::BeginFrame() {
    // Only the edges are cleared; _held carries over from frame to frame.
    _down.fill(false);
    _up.fill(false);
    _frameEvents.swap(_queue);
    _queue.clear();
    // Swapped, not copied: the two buffers keep their room, so an idle frame allocates nothing.
    _frameText.swap(_queuedText);
    _queuedText.clear();
    for (const auto& event : _frameEvents) {
        switch (event.kind) {
            case InputEvent::Kind::KeyDown:
                // A repeated KeyDown for a held key makes no new edge. A press and release in one
                // frame sets both edges and leaves the key not held.
                if (!_held[KeyIndex(event.key)]) _down[KeyIndex(event.key)] = true;
                _held[KeyIndex(event.key)] = true;
                break;
            case InputEvent::Kind::KeyUp:
                if (_held[KeyIndex(event.key)]) _up[KeyIndex(event.key)] = true;
                _held[KeyIndex(event.key)] = false;
                break;
            case InputEvent::Kind::PointerDown:
                _pointerDown[event.pointerId] = true;
                _pointerPosition[event.pointerId] = event.position;
                break;
            case InputEvent::Kind::PointerMove: _pointerPosition[event.pointerId] = event.position; break;
            case InputEvent::Kind::PointerUp:
                _pointerDown[event.pointerId] = false;
                _pointerPosition[event.pointerId] = event.position;
                break;
        }
    }
}

bool Input::GetKey(KeyCode key) const {
    if (!ValidKey(key)) return false;
    // _down covers a key pressed and released within this frame, which _held no longer shows.
    return _held[KeyIndex(key)] || _down[KeyIndex(key)];
}

bool Input::GetKeyDown(KeyCode key) const { return ValidKey(key) && _down[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) const { return ValidKey(key) && _up[KeyIndex(key)]; }

// Tells the state after the frame's last event, so a tap that fits in one frame reads as not down.
bool Input::IsPointerDown(int pointerId) const { return ValidPointer(pointerId) && _pointerDown[pointerId]; }

Vector2 Input::PointerPosition(int pointerId) const {
    return ValidPointer(pointerId) ? _pointerPosition[pointerId] : Vector2{};
}

}  // namespace Vorn::Platform::Engine
