// Fuzzes the layout of texts that other people typed: the input's first byte is the rectangle's
// width, the second picks rich or plain text, the overflow and the alignment, the rest is the
// text (any bytes, bad UTF-8 included). With the ellipsis every glyph must stay inside the
// rectangle; nothing may crash or show undefined behaviour.

#include "platform/engine/render/BitmapFont.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/ui/Text.h"
#include "platform/log/Log.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Vorn::Platform::Engine;
    if (size < 2) return -1;
    // Unknown colours are logged; a fuzz run needs no log lines.
    static Vorn::Platform::LogCapture quiet;
    quiet.Clear();
    static BitmapFont font;
    static DrawList list;

    const float width = static_cast<float>(data[0]);
    const uint8_t flags = data[1];
    Text text(std::string(reinterpret_cast<const char*>(data + 2), size - 2), (flags & 0x10) ? 20.0f : 9.0f);
    text.SetRichText((flags & 1) != 0);
    const bool ellipsis = (flags & 2) != 0;
    if (ellipsis) text.SetOverflow(Text::Overflow::Ellipsis);
    const Text::HorizontalAlignment alignments[] = {Text::HorizontalAlignment::Left, Text::HorizontalAlignment::Center,
                                                    Text::HorizontalAlignment::Right, Text::HorizontalAlignment::Left};
    text.SetAlignment(alignments[(flags >> 2) & 3], Text::VerticalAlignment::Middle);

    const Rect rect{10.0f, 10.0f, width, 40.0f};
    list.Clear({0, 0, 300, 60}, Color::Black(), font);
    text.Draw(list, Transform2D::Identity(), rect);
    if (!ellipsis) return 0;
    for (const auto& command : list.Commands()) {
        if (command.quad.Apply({0, 0}).x < rect.XMin() - 0.01f) std::abort();
        if (command.quad.Apply({1, 1}).x > rect.XMax() + 0.01f) std::abort();
    }
    return 0;
}
