#pragma once

#include "platform/engine/render/Color.h"

#include <string>

namespace Vorn::Platform::Engine {

// How an image's pixels are combined with what lies below: three blend modes, which both back
// ends draw (the window's renderer through a grey copy of the texture for Grayscale); a material
// adds a tint on top of the image's own colour.
struct Material {
    enum class Mode { Normal, Grayscale, Additive };

    std::string name;
    Mode mode = Mode::Normal;
    Color tint = Color::White();
};

}  // namespace Vorn::Platform::Engine
