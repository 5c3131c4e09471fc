#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Vorn::Platform {
class IPreferenceStore;
}

namespace Vorn::Apps {

// Every key of a store with its stored text, as one JSON object, for the inspection commands.
// Stored texts are the game's JSON and so UTF-8; a store damaged from outside may hold any bytes,
// so a key or text that is not valid UTF-8 is shown with each byte of a broken sequence written as
// \xNN (the valid parts as they are) instead of failing the whole dump.
nlohmann::ordered_json StoreDump(const Platform::IPreferenceStore& store);

// text itself when it is valid UTF-8; otherwise the form described above.
std::string ShownText(std::string_view text);

}  // namespace Vorn::Apps
