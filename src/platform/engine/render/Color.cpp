/*
 * Turns colour text into Color values, either from pairs of hex digits or by a search through a
 * small fixed table of names. Both parsers answer nullopt for text they cannot read, so a caller
 * can tell it from a real colour.
 */
#include "platform/engine/render/Color.h"

#include <array>
#include <cctype>

namespace Vorn::Platform::Engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

// The names rich-text authors use; the values follow the common web palette.
constexpr std::array<NamedColor, 16> Names{{
    {"black", Color::FromBytes(0, 0, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},
    {"brown", Color::FromBytes(165, 42, 42)},
    {"cyan", Color::FromBytes(0, 255, 255)},
    {"darkblue", Color::FromBytes(0, 0, 160)},
    {"green", Color::FromBytes(0, 128, 0)},
    {"grey", Color::FromBytes(128, 128, 128)},
    {"gray", Color::FromBytes(128, 128, 128)},
    {"lightblue", Color::FromBytes(173, 216, 230)},
    {"lime", Color::FromBytes(0, 255, 0)},
    {"magenta", Color::FromBytes(255, 0, 255)},
    {"orange", Color::FromBytes(255, 165, 0)},
    {"purple", Color::FromBytes(128, 0, 128)},
    {"red", Color::FromBytes(255, 0, 0)},
    {"white", Color::FromBytes(255, 255, 255)},
    {"yellow", Color::FromBytes(255, 255, 0)},
}};

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    // Seven characters hold three byte pairs and nine hold four; checking the length first keeps
    // the indexing below in range.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts opaque and stays so when there is no fourth pair.
    std::array<int, 4> bytes{0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "#FF8000" gives 255, 128 and 0: the pair 80 is 8 * 16 + 0.
        bytes[i] = hi * 16 + lo;
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Color> Color::FromName(std::string_view name) {
    for (const auto& entry : Names) {
        // Equal lengths rule out prefixes and keep entry.name[i] in range. Only the input is
        // lowered, so table names must be lower case.
        if (entry.name.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == entry.name[i];
        if (same) return entry.color;
    }
    return std::nullopt;
}

}  // namespace Vorn::Platform::Engine
