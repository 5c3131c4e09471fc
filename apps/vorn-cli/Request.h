#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Vorn::Cli {

// One command line read strictly: each accessor takes a field that must be present with the right
// type and range. The first failure is kept (and every later read fails too), so a handler reads
// all its fields and then checks Ok() once.
class Request {
public:
    explicit Request(const nlohmann::ordered_json& body) : _body(body) {}

    bool Ok() const { return _error.empty(); }
    // Whether the line carries the field at all (for fields that may be left out).
    bool Has(std::string_view field) const { return _body.contains(std::string(field)); }
    const std::string& Error() const { return _error; }

    std::optional<int64_t> Int(std::string_view field, int64_t min, int64_t max);
    std::optional<int32_t> Int32(std::string_view field);
    std::optional<double> Number(std::string_view field, double min, double max);
    std::optional<bool> Bool(std::string_view field);
    std::optional<std::string> Text(std::string_view field);
    // A list of texts.
    std::optional<std::vector<std::string>> Texts(std::string_view field);

    // An enumerator by its name, as the game's data assets name it.
    template <Json::NamedEnum E>
    std::optional<E> Name(std::string_view field) {
        auto text = Text(field);
        if (!text) return std::nullopt;
        if (auto value = Json::ParseEnum<E>(*text)) return value;
        std::string names;
        for (const auto& [value, name] : Json::EnumEntries<E>()) {
            if (!names.empty()) names += ", ";
            names += name;
        }
        return Fail(field, "must be one of " + names);
    }

private:
    const nlohmann::ordered_json* Find(std::string_view field);
    std::nullopt_t Fail(std::string_view field, std::string_view rule);

    const nlohmann::ordered_json& _body;
    std::string _error;
};

}  // namespace Vorn::Cli
