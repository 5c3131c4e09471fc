/*
 * Checks UTF-8 one sequence at a time: the first byte fixes the length and the range allowed for
 * the second, and IsValid steps through the text by these lengths until it ends or a 0 comes back.
 */
#include "platform/Utf8.h"

#include <cstdint>

namespace Vorn::Platform {

std::size_t Utf8::SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    // The size test comes first, so a sequence cut off by the end of text yields 0 without reading
    // past it.
    const auto continuation = [&](std::size_t i, uint8_t low = 0x80, uint8_t high = 0xBF) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const uint8_t first = byte(0);
    if (first < 0x80) return 1;
    // C0 and C1 could only begin overlong forms.
    if (first >= 0xC2 && first <= 0xDF) return continuation(1) ? 2 : 0;
    if (first >= 0xE0 && first <= 0xEF) {
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would be a
        // surrogate, so ED A0 80 gives 0.
        const uint8_t low = first == 0xE0 ? 0xA0 : 0x80;
        const uint8_t high = first == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (first >= 0xF0 && first <= 0xF4) {
        // F0 needs at least 90 to avoid an overlong form; F4 allows at most 8F, the end of
        // Unicode.
        const uint8_t low = first == 0xF0 ? 0x90 : 0x80;
        const uint8_t high = first == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

bool Utf8::IsValid(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace Vorn::Platform
