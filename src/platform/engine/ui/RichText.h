#pragma once

#include "platform/engine/ui/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform::Engine {

// The rich-text colour tags of the UI texts.
//
// `<color=#RRGGBB>`, `<color=#RRGGBBAA>` and `<color=name>` (red, green, yellow, ...; the value
// may be quoted) colour the text up to the matching `</color>`; tags nest. An unclosed tag colours
// the rest of the text. A `</color>` without an opening tag, and every other tag, stay as literal
// text. A colour that cannot be read keeps its tag as literal text and is logged
// ("Text: unknown colour {0}").
class RichText {
public:
    // The runs in order; neighbouring runs of the same colour are merged, empty runs dropped.
    static std::vector<TextRun> Parse(std::string_view text);
    // The same into `runs`, whose strings are reused (a text that changes every frame, a counter,
    // allocates nothing once its runs are long enough).
    static void ParseInto(std::string_view text, std::vector<TextRun>& runs);
    // The text without its colour tags.
    static std::string Strip(std::string_view text);
};

}  // namespace Vorn::Platform::Engine
