#pragma once

#include "platform/engine/render/Color.h"

#include <optional>
#include <string>

namespace Vorn::Platform::Engine {

// A piece of text in one colour; no colour means the text component's own colour.
struct TextRun {
    std::string text;
    std::optional<Color> color;

    bool operator==(const TextRun&) const = default;
};

}  // namespace Vorn::Platform::Engine
