#pragma once

#include "platform/json/Record.h"
#include "platform/log/Log.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vorn::Platform {
class IPreferenceStore;
}

namespace Vorn::Controller {

// The game's access to the device's preference store: JSON texts under text keys. The store is
// set once when the application starts (tests set their own); every read and write goes through
// here, on the main thread.
class LocalStoreBase {
public:
    static void SetStore(Platform::IPreferenceStore* store);
    static Platform::IPreferenceStore* Store();

    // Stores the compact JSON text of value under key, replacing any previous value. Returns false
    // when the store could not write it (the store logs why).
    template <typename T>
    static bool Put(std::string_view key, const T& value) {
        return PutText(key, Json::Dump(value));
    }

    // The stored value, or T's default when the key is absent or its text is damaged.
    template <typename T>
    static T Get(std::string_view key) {
        return Get<T>(key, T{});
    }

    // The stored value, or defaultValue when the key is absent or its text is damaged. A damaged
    // text is reported and left in the store as it is.
    template <typename T>
    static T Get(std::string_view key, T defaultValue) {
        auto stored = TryGet<T>(key);
        return stored ? std::move(*stored) : std::move(defaultValue);
    }

    // The stored value; nullopt when the key is absent or its text is damaged (reported).
    template <typename T>
    static std::optional<T> TryGet(std::string_view key) {
        auto text = GetText(key);
        if (!text) return std::nullopt;
        auto json = Json::Value::parse(*text, nullptr, false);
        if (!json.is_discarded()) {
            try {
                return json.template get<T>();
            } catch (const Json::Value::exception&) {
            }
        }
        ReportDamaged(key);
        return std::nullopt;
    }

    static bool Has(std::string_view key);

    static std::optional<std::string> GetText(std::string_view key);
    static bool PutText(std::string_view key, std::string_view text);

private:
    static void ReportDamaged(std::string_view key);
};

}  // namespace Vorn::Controller
