#include "server/JsonInput.h"

#include <set>
#include <vector>

namespace Vorn::Server {

namespace {

using Json = nlohmann::json;

// Checks nesting and duplicate keys while the parser reads; the value is built by a second pass
// only when this one has accepted the text.
class StrictSax : public nlohmann::json_sax<Json> {
public:
    std::string why;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    // Integers are read as signed 64 bits at most; a longer one would come back changed.
    bool number_unsigned(number_unsigned_t value) override {
        if (value <= static_cast<number_unsigned_t>(INT64_MAX)) return true;
        why = "an integer beyond 64 bits";
        return false;
    }
    bool number_float(number_float_t, const string_t& text) override {
        if (text.find_first_of(".eE") != string_t::npos) return true;
        why = "an integer beyond 64 bits";
        return false;
    }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        _keys.emplace_back();
        return Deeper();
    }
    bool key(string_t& key) override {
        if (!_keys.back().insert(key).second) {
            why = "a key appears twice in one object";
            return false;
        }
        return true;
    }
    bool end_object() override {
        _keys.pop_back();
        --_depth;
        return true;
    }
    bool start_array(std::size_t) override {
        _keys.emplace_back();
        return Deeper();
    }
    bool end_array() override {
        _keys.pop_back();
        --_depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        why = error.what();
        return false;
    }

private:
    bool Deeper() {
        if (++_depth > MaxJsonDepth) {
            why = "nested too deeply";
            return false;
        }
        return true;
    }

    int _depth = 0;
    std::vector<std::set<std::string>> _keys;
};

}  // namespace

std::optional<Json> ParseStrictJson(std::string_view text, std::string* why) {
    StrictSax sax;
    if (!Json::sax_parse(text.begin(), text.end(), &sax, Json::input_format_t::json, true)) {
        if (why) *why = sax.why.empty() ? "not JSON" : sax.why;
        return std::nullopt;
    }
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        if (why) *why = "not JSON";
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
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<int64_t>();
    if (it->is_number_unsigned() && it->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) {
        return static_cast<int64_t>(it->get<uint64_t>());
    }
    return std::nullopt;
}

std::optional<int32_t> Int32Field(const Json& object, const char* key) {
    auto value = Int64Field(object, key);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*value);
}

size_t CharacterCount(std::string_view utf8) {
    size_t count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

std::string CompactJson(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Vorn::Server
