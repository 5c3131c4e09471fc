#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vorn::Server {

// The most levels of arrays and objects a request body or a document may nest.
inline constexpr int MaxJsonDepth = 64;

// Parses outside JSON strictly: valid UTF-8, at most MaxJsonDepth levels, no key twice in one
// object, integers within signed 64 bits, no trailing text. nullopt (with the reason in `why`) for anything else.
std::optional<nlohmann::json> ParseStrictJson(std::string_view text, std::string* why = nullptr);

// Field readers of a parsed object: nullopt when the key is missing or of another type, or an
// integer outside the type's range.
std::optional<std::string> TextField(const nlohmann::json& object, const char* key);
std::optional<int64_t> Int64Field(const nlohmann::json& object, const char* key);
std::optional<int32_t> Int32Field(const nlohmann::json& object, const char* key);

// Number of Unicode characters of valid UTF-8 text.
size_t CharacterCount(std::string_view utf8);

// Compact JSON text of a value the service built.
std::string CompactJson(const nlohmann::ordered_json& value);

}  // namespace Vorn::Server
