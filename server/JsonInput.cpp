/*
 * Turns outside text into JSON values under strict rules and reads typed fields from them.
 * ParseStrictJson drives StrictSax, which checks each parser event and passes the accepted ones to
 * the library's DOM builder; returning false from an event stops the parse, with the reason left
 * in why. The field readers report a mismatch as nullopt, so callers need no exception handling.
 */
#include "server/JsonInput.h"

#include <set>
#include <vector>

namespace Vorn::Server {

namespace {

using Json = nlohmann::json;

// Checks nesting, duplicate keys and integer ranges while the parser reads, and builds the value
// in the same pass (a save parses three documents; a second pass made that a third of its cost).
class StrictSax {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // The false turns off exceptions in the DOM builder, so its failures also come back as a false
    // return.
    explicit StrictSax(Json& value) : _dom(value, false) {}

    std::string why;

    bool null() { return _dom.null(); }
    bool boolean(bool value) { return _dom.boolean(value); }
    bool number_integer(number_integer_t value) { return _dom.number_integer(value); }
    // Integers are read as signed 64 bits at most; a longer one would come back changed.
    bool number_unsigned(number_unsigned_t value) {
        if (value <= static_cast<number_unsigned_t>(INT64_MAX)) return _dom.number_unsigned(value);
        why = "an integer beyond 64 bits";
        return false;
    }
    // The parser hands over an integer too large for its integer types as a float. Text without a
    // point or exponent gives it away: 1e20 passes, while 100000000000000000000 is refused instead
    // of being rounded.
    bool number_float(number_float_t value, const string_t& text) {
        if (text.find_first_of(".eE") != string_t::npos) return _dom.number_float(value, text);
        why = "an integer beyond 64 bits";
        return false;
    }
    bool string(string_t& value) { return _dom.string(value); }
    bool binary(binary_t& value) { return _dom.binary(value); }
    bool start_object(std::size_t size) {
        // Each open level has its own key set, so {"a":{"a":1}} is fine. Arrays push a set too,
        // though they have no keys, to keep the pops in step with the levels.
        _keys.emplace_back();
        return Deeper() && _dom.start_object(size);
    }
    bool key(string_t& key) {
        if (!_keys.back().insert(key).second) {
            why = "a key appears twice in one object";
            return false;
        }
        return _dom.key(key);
    }
    bool end_object() {
        _keys.pop_back();
        --_depth;
        return _dom.end_object();
    }
    bool start_array(std::size_t size) {
        _keys.emplace_back();
        return Deeper() && _dom.start_array(size);
    }
    bool end_array() {
        _keys.pop_back();
        --_depth;
        return _dom.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        why = error.what();
        return false;
    }

private:
    bool Deeper() {
        // The count includes the level being opened: the 64th is accepted and the 65th ends the
        // parse.
        if (++_depth > MaxJsonDepth) {
            why = "nested too deeply";
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _dom;
    int _depth = 0;
    std::vector<std::set<std::string>> _keys;
};

}  // namespace

std::optional<Json> ParseStrictJson(std::string_view text, std::string* why) {
    Json value;
    StrictSax sax(value);
    // The last argument makes text after the value an error. The value is filled during the parse,
    // so on failure it may be half built and is not returned.
    if (!Json::sax_parse(text.begin(), text.end(), &sax, Json::input_format_t::json, true)) {
        if (why) *why = sax.why.empty() ? "not JSON" : sax.why;
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> TextField(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<int64_t> Int64Field(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    // The library stores parsed non-negative integers as unsigned, so -5 returns here and 5 in the
    // next branch. A number written as 5.0 is a float and gives nullopt.
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<int64_t>();
    if (it->is_number_unsigned() && it->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) {
        return static_cast<int64_t>(it->get<uint64_t>());
    }
    return std::nullopt;
}

std::optional<int32_t> Int32Field(const Json& object, const char* key) {
    auto value = Int64Field(object, key);
    // Both bounds are tested on the 64-bit value before the cast, so 2147483648 gives nullopt and
    // does not wrap to a negative number.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*value);
}

size_t CharacterCount(std::string_view utf8) {
    size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped; a two-byte character such as é
    // therefore adds 1.
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

std::string CompactJson(const nlohmann::ordered_json& value) {
    // An indent of -1 gives one line without spaces. The replace handler writes U+FFFD for invalid
    // UTF-8, where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Vorn::Server
