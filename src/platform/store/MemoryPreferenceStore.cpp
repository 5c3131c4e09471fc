/*
 * Keeps preferences in an ordered map, with a switch that makes writes fail on demand.
 */
#include "platform/store/MemoryPreferenceStore.h"

#include "platform/log/Log.h"

namespace Vorn::Platform {

bool MemoryPreferenceStore::Has(std::string_view key) const { return _values.find(key) != _values.end(); }

std::optional<std::string> MemoryPreferenceStore::Get(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool MemoryPreferenceStore::Set(std::string_view key, std::string_view value) {
    // Tested before the map is touched, so a refused write leaves the old value in place.
    if (_failWrites) {
        Log::Error("Could not write preference {0}: writes are disabled", key);
        return false;
    }
    // The map's transparent comparison lets a string_view be looked up without building a
    // std::string first.
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::string(value));
    } else {
        it->second.assign(value);
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> MemoryPreferenceStore::Dump() const {
    return {_values.begin(), _values.end()};
}

}  // namespace Vorn::Platform
