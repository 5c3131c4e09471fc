#pragma once

#include <string>

namespace Vorn::Platform::Engine {
class Button;
}

namespace Vorn::View::UI {

// One row of a menu screen as automation and tests read it (see MenuScreen::Rows). The texts are
// those of the row's objects named "Name", "Description", "Level" and "Time"; empty when the row
// has none.
struct ScreenRow {
    std::string name;
    std::string description;
    std::string level;
    std::string time;
    // The row's first button (the row object itself first, then depth first), or null.
    Platform::Engine::Button* button = nullptr;
    // The text on the button's own object, or of its first text below it.
    std::string buttonText;
    // The button is interactable and shown within its screen; false without a button.
    bool enabled = false;
};

}  // namespace Vorn::View::UI
