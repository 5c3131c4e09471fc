#pragma once

#include "platform/json/Record.h"

#include <fmt/format.h>

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vorn::Json {

// Appends the compact JSON text of a value to `out`, the same text as Json::Dump, without
// building a JSON tree: a value written on every spin costs no allocation once `out` has its
// capacity. Written directly: booleans, integers, enumerations (as integers), texts, optionals and
// records of these. Anything else (floating point, lists, maps) goes through the JSON tree, as
// Dump does, so the text is the same for every type.
template <typename T>
void AppendCompact(std::string& out, const T& value);

namespace Detail {

// True for text nlohmann writes as it stands between the quotes: printable ASCII other than the
// quote and the backslash. Escapes and UTF-8 (checked and possibly refused there) go the long way.
inline bool IsPlainText(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return false;
    }
    return true;
}

inline void AppendText(std::string& out, std::string_view text) {
    if (IsPlainText(text)) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += Value(std::string(text)).dump();
    }
}

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace Detail

template <typename T>
void AppendCompact(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        fmt::format_to(std::back_inserter(out), "{}", value);
    } else if constexpr (std::is_enum_v<T>) {
        fmt::format_to(std::back_inserter(out), "{}", static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        Detail::AppendText(out, value);
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (value)
            AppendCompact(out, *value);
        else
            out += "null";
    } else if constexpr (Record<T>) {
        out += '{';
        bool first = true;
        ForEachField(const_cast<T&>(value), [&](std::string_view name, const auto& member) {
            if (!first) out += ',';
            first = false;
            Detail::AppendText(out, name);
            out += ':';
            AppendCompact(out, member);
        });
        out += '}';
    } else {
        out += Value(value).dump();
    }
}

}  // namespace Vorn::Json
