/*
 * Reads typed values out of a command's JSON body and keeps the first problem as an error text.
 * Find fetches a member and the typed readers check its kind and, for numbers, its range; once an
 * error is set, later reads return nothing. A handler can therefore read several fields in a row,
 * test Ok once and then use the values.
 */
#include "vorn-cli/Request.h"

#include <cmath>
#include <limits>

namespace Vorn::Cli {

const nlohmann::ordered_json* Request::Find(std::string_view field) {
    if (!Ok()) return nullptr;
    auto it = _body.find(std::string(field));
    if (it == _body.end()) {
        _error = "missing field \"" + std::string(field) + "\"";
        return nullptr;
    }
    return &*it;
}

// Keeps an earlier error. The nullopt it returns converts to whichever optional the calling reader
// gives back.
std::nullopt_t Request::Fail(std::string_view field, std::string_view rule) {
    if (Ok()) _error = "field \"" + std::string(field) + "\" " + std::string(rule);
    return std::nullopt;
}

std::optional<int64_t> Request::Int(std::string_view field, int64_t min, int64_t max) {
    const auto* value = Find(field);
    if (!value) return std::nullopt;
    const std::string range = "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    int64_t number = 0;
    // Asked first because is_number_integer is true for unsigned values as well.
    if (value->is_number_unsigned()) {
        const auto raw = value->get<uint64_t>();
        // 9223372036854775808 would turn negative in the cast and could slip into a range that
        // starts below 0.
        if (raw > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Fail(field, range);
        number = static_cast<int64_t>(raw);
    } else if (value->is_number_integer()) {
        number = value->get<int64_t>();
    } else {
        // A number written as 3.0 is a float and is refused too.
        return Fail(field, range);
    }
    if (number < min || number > max) return Fail(field, range);
    return number;
}

std::optional<int32_t> Request::Int32(std::string_view field) {
    // These bounds make the narrowing below lossless.
    auto value = Int(field, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::optional<double> Request::Number(std::string_view field, double min, double max) {
    const auto* value = Find(field);
    if (!value) return std::nullopt;
    // NaN stands for a value that is no number, so the one test below refuses it with the range
    // text.
    const double number = value->is_number() ? value->get<double>() : std::nan("");
    if (!(std::isfinite(number) && number >= min && number <= max))
        return Fail(field, "must be a number from " + nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump());
    return number;
}

std::optional<bool> Request::Bool(std::string_view field) {
    const auto* value = Find(field);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) return Fail(field, "must be true or false");
    return value->get<bool>();
}

std::optional<std::string> Request::Text(std::string_view field) {
    const auto* value = Find(field);
    if (!value) return std::nullopt;
    if (!value->is_string()) return Fail(field, "must be a text");
    return value->get<std::string>();
}

std::optional<std::vector<std::string>> Request::Texts(std::string_view field) {
    const auto* value = Find(field);
    if (!value) return std::nullopt;
    if (!value->is_array()) return Fail(field, "must be a list of texts");
    // An empty list is accepted and gives an empty vector; one item of another kind refuses the
    // whole list.
    std::vector<std::string> texts;
    for (const auto& item : *value) {
        if (!item.is_string()) return Fail(field, "must be a list of texts");
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

}  // namespace Vorn::Cli
