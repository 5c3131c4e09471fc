/*
 * Makes a store's raw contents fit for JSON: StoreDump passes keys and texts through ShownText,
 * because the JSON library by default throws when it serialises a string that is not valid UTF-8.
 */
#include "common/StoreDump.h"

#include "platform/Utf8.h"
#include "platform/store/IPreferenceStore.h"

#include <fmt/format.h>

#include <cstdint>

namespace Vorn::Apps {

std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const size_t length = Platform::Utf8::SequenceLength(text);
        if (length == 0) {
            // The cast keeps a negative char from printing with a minus sign.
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
