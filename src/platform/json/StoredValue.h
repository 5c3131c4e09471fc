#pragma once

// Strict reading of stored preference values. The store holds what the game wrote, so a text that
// is not exactly such a value was damaged from outside: it must not turn into an impossible state.
// A value reads only when it is wholly one JSON text and has the C++ type's JSON type and range:
// an integer is a JSON integer within the type's range (not a boolean, not 1.5, not 1e308); a
// floating-point value is a finite JSON number within the type's range; a boolean is true or
// false; an enumeration is the integer of a declared enumerator. Records are objects whose members,
// where present, read by the same rules (a missing member keeps the record's default, as values
// written by an older version lack the fields added since; an unknown member is ignored).

#include "platform/json/Record.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vorn::Json {

template <typename T>
bool ReadStored(const Value& json, T& value);

namespace Detail {

template <typename T>
bool ReadStoredInteger(const Value& json, T& value) {
    if (!json.is_number_integer()) return false;
    if (json.is_number_unsigned()) {
        const auto raw = json.get<uint64_t>();
        if (raw > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        value = static_cast<T>(raw);
        return true;
    }
    const auto raw = json.get<int64_t>();
    if constexpr (std::is_signed_v<T>) {
        if (raw < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            raw > static_cast<int64_t>(std::numeric_limits<T>::max()))
            return false;
    } else {
        if (raw < 0 || static_cast<uint64_t>(raw) > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    }
    value = static_cast<T>(raw);
    return true;
}

template <typename T>
bool ReadStoredFloat(const Value& json, T& value) {
    if (!json.is_number()) return false;
    const double raw = json.get<double>();
    if (!std::isfinite(raw) || std::fabs(raw) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    value = static_cast<T>(raw);
    return true;
}

}  // namespace Detail

template <typename T>
bool ReadStored(const Value& json, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        value = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return Detail::ReadStoredInteger(json, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Detail::ReadStoredFloat(json, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return false;
        value = json.get<std::string>();
        return true;
    } else if constexpr (NamedEnum<T>) {
        std::underlying_type_t<T> raw{};
        if (!Detail::ReadStoredInteger(json, raw) || !IsDeclared<T>(raw)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!Detail::ReadStoredInteger(json, raw)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (Record<T>) {
        if (!json.is_object()) return false;
        bool ok = true;
        ForEachField(value, [&](std::string_view name, auto& member) {
            if (!ok) return;
            auto it = json.find(std::string(name));
            if (it != json.end()) ok = ReadStored(*it, member);
        });
        return ok;
    } else if constexpr (requires { typename T::value_type; value.push_back(std::declval<typename T::value_type>()); }) {
        if (!json.is_array()) return false;
        T list;
        for (const auto& element : json) {
            typename T::value_type entry{};
            if (!ReadStored(element, entry)) return false;
            list.push_back(std::move(entry));
        }
        value = std::move(list);
        return true;
    } else if constexpr (requires { typename T::value_type; value.reset(); }) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!ReadStored(json, inner)) return false;
        value = std::move(inner);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no stored reading for this type");
    }
}

// Parses a stored text: exactly one JSON value and nothing after it (no NUL either, which the JSON
// reader would take for the end of its input). Discarded when it is not.
inline Value ParseStoredText(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return Value(Value::value_t::discarded);
    return Value::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace Vorn::Json
