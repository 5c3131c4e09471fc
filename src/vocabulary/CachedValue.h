#pragma once

#include "platform/json/CompactWriter.h"
#include "vocabulary/LocalStoreBase.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Vorn::Controller {

// A persisted value of a model: held in memory and written through to the preference store, under
// its key, on every write, as {"v":<value>}. It is read once, when it is made; a default is never
// written.
template <typename T>
class CachedValue {
public:
    // The record that is stored: one field `v`, which must be there.
    struct ValueWrapper {
        T v{};

        template <typename BasicJson>
        friend void to_json(BasicJson& json, const ValueWrapper& wrapper) {
            json = BasicJson::object();
            json["v"] = wrapper.v;
        }
        template <typename BasicJson>
        friend void from_json(const BasicJson& json, ValueWrapper& wrapper) {
            json.at("v").get_to(wrapper.v);
        }
    };

    explicit CachedValue(std::string key) : CachedValue(std::move(key), T{}) {}

    CachedValue(std::string key, T defaultValue) : _cachedValue(std::move(defaultValue)), _key(std::move(key)) {
        if (auto stored = LocalStoreBase::TryGetWrapped<T>(_key, _cachedValue)) _cachedValue = std::move(*stored);
    }

    const T& Value() const { return _cachedValue; }

    // Writes the store first, then the value in memory. A write the store refuses is kept by
    // LocalStoreBase as unsaved and written again later.
    void SetValue(T value) {
        LocalStoreBase::PutText(_key, StoredText(value));
        _cachedValue = std::move(value);
    }

    // The value itself, to change a list in place; Restore() persists the change.
    T& MutableValue() { return _cachedValue; }

    // Writes the value in memory to the store again, as a write of Value would.
    void Restore() { LocalStoreBase::PutText(_key, StoredText(_cachedValue)); }

    // The stored text of a value: {"v":...}, compact. Made in a buffer the value keeps, so that a
    // write of a counter or a record costs no allocation once the buffer has its size; valid until
    // the next write.
    std::string_view StoredText(const T& value) {
        _text.assign("{\"v\":");
        Json::AppendCompact(_text, value);
        _text += '}';
        return _text;
    }

    const std::string& Key() const { return _key; }

    // Brings a value read from the store into min ... max, for values a model can never hold
    // (damaged storage): in memory only, so the stored text stays as it is until the next write,
    // with a warning naming the key. Returns whether the value was changed.
    bool ClampRead(T min, T max)
        requires std::is_arithmetic_v<T>
    {
        const T read = _cachedValue;
        if (read >= min && read <= max) return false;
        _cachedValue = read < min ? min : max;
        Platform::Log::Warning("Stored value of {0} is {1}, outside {2} to {3}; {4} is used until it is written again",
                               _key, read, min, max, _cachedValue);
        return true;
    }

private:
    T _cachedValue;
    std::string _key;
    std::string _text;
};

}  // namespace Vorn::Controller
