#pragma once

#include "platform/engine/core/Event.h"
#include "platform/engine/input/InputEvent.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/core/Vector2.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform::Engine {

// Keys and pointers. Events are injected (by the back end from the window, or by tests and the
// automation tool on the headless back end) at any time and take effect, in order, at the start
// of the next frame: the key state then describes that frame, and the engine hands the pointer
// events to the objects under the pointer (PointerDispatcher) before Update.
//
// Positions are in screen pixels with the origin at the lower-left corner and y growing upward.
// Pointer 0 is the mouse (or the first finger); touch back ends number fingers from 1.
class Input {
public:
    static constexpr int MaxPointers = 10;

    Input();

    void InjectPointerDown(Vector2 position, int pointerId = 0);
    void InjectPointerMove(Vector2 position, int pointerId = 0);
    void InjectPointerUp(Vector2 position, int pointerId = 0);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    // Text the keyboard typed (UTF-8), as the window's text input reports it.
    void InjectText(std::string_view text);
    // Down and up at one point, both in the next frame.
    void InjectTap(Vector2 position, int pointerId = 0);
    // Down at `from`, moves in `steps` equal parts to `to`, up there; all in the next frame.
    void InjectSwipe(Vector2 from, Vector2 to, int steps = 4, int pointerId = 0);

    // The key was down at some moment of this frame (pressed earlier and not yet released, or
    // pressed during this frame). Holding the back key for three frames answers true in all three.
    bool GetKey(KeyCode key) const;
    // The key went down (or up) during this frame.
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool IsPointerDown(int pointerId = 0) const;
    Vector2 PointerPosition(int pointerId = 0) const;
    // The text typed during this frame ("" when none), for text fields.
    const std::string& TypedText() const { return _frameText; }

    // The events of this frame, in order (read by the dispatcher).
    const std::vector<InputEvent>& FrameEvents() const { return _frameEvents; }
    // Applies the queued events; called by the engine at the start of each frame.
    void BeginFrame();

    // Raised by every button that takes a tap (the player's, or a click of the automation tool),
    // after its own Clicked: the one place to hear all taps, of buttons made at any time.
    Event<>& ButtonTapped() { return _buttonTapped; }

private:
    static bool ValidPointer(int id) { return id >= 0 && id < MaxPointers; }
    void Queue(const InputEvent& event);

    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _frameEvents;
    std::string _queuedText;
    std::string _frameText;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> _held{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> _down{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> _up{};
    std::array<bool, MaxPointers> _pointerDown{};
    std::array<Vector2, MaxPointers> _pointerPosition{};
    Event<> _buttonTapped;
};

}  // namespace Vorn::Platform::Engine
