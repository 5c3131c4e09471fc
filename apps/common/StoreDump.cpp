/*
 * Turns a preference store into a JSON object that can be written out whatever bytes the store
 * holds. StoreDump passes each key and text through ShownText, which walks the bytes with
 * SequenceLength.
 */
#include "common/StoreDump.h"

#include "platform/store/IPreferenceStore.h"

#include <fmt/format.h>

#include <cstdint>

namespace Vorn::Apps {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF), or 0 when it starts with a broken one.
size_t SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const auto continuation = [&](size_t i, uint8_t low = 0x80, uint8_t high = 0xBF) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    // Text must not be empty here; the loop in ShownText sees to that.
    const uint8_t first = byte(0);
    if (first < 0x80) return 1;
    if (first >= 0xC2 && first <= 0xDF) return continuation(1) ? 2 : 0;
    if (first >= 0xE0 && first <= 0xEF) {
        // Only the second byte has a narrower range: E0 80 would be overlong, and ED A0 would
        // begin a surrogate.
        const uint8_t low = first == 0xE0 ? 0xA0 : 0x80;
        const uint8_t high = first == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (first >= 0xF0 && first <= 0xF4) {
        const uint8_t low = first == 0xF0 ? 0x90 : 0x80;
        const uint8_t high = first == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const size_t length = SequenceLength(text);
        // Only one byte is consumed, so reading resumes right after it: the bytes 61 C3 28 are
        // shown as "a\xC3(".
        if (length == 0) {
            shown += fmt::format("\\x{:02X}", static_cast<uint8_t>(text.front()));
            text.remove_prefix(1);
        } else {
            shown.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return shown;
}

nlohmann::ordered_json StoreDump(const Platform::IPreferenceStore& store) {
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    for (const auto& [key, text] : store.Dump()) dump[ShownText(key)] = ShownText(text);
    return dump;
}

}  // namespace Vorn::Apps
