#pragma once

namespace Vorn::Platform::Engine {

// The keys the game reads. Escape is also the Android back key.
enum class KeyCode {
    None = 0,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F12,
    Count
};

}  // namespace Vorn::Platform::Engine
