#pragma once

// Strict reading of data assets. Unlike stored preferences, an asset file must say everything:
// every field of a record must be there with the right type, no unknown member may appear, an
// enumerator may be written by name or by a declared integer, and a record may state rules of its
// own in `void Validate(AssetReader& reader) const`. Every failure is kept with its path
// ("Brackets[2].StartLevel: expected an integer"), and reading goes on to report them all.
//
// A type with its own text form (a colour) specialises AssetCodec<T>.

#include "platform/json/Record.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Vorn::Json {

class AssetReader;

template <typename T>
struct AssetCodec;  // static bool Read(const Value&, T&, AssetReader&)

template <typename T>
concept HasAssetCodec = requires(const Value& json, T& value, AssetReader& reader) {
    { AssetCodec<T>::Read(json, value, reader) } -> std::same_as<bool>;
};

template <typename T>
concept SelfValidating = requires(const T& value, AssetReader& reader) { value.Validate(reader); };

class AssetReader {
public:
    // Reads json into value; false when anything failed (see Errors()).
    template <typename T>
    bool Read(const Value& json, T& value) {
        const size_t before = _errors.size();
        ReadValue(json, value);
        return _errors.size() == before;
    }

    // Records a failure at the current path, or at a field below it.
    void Fail(const std::string& message) { _errors.push_back(Path() + message); }
    void FailAt(std::string_view field, const std::string& message) {
        _errors.push_back(Path() + std::string(field) + ": " + message);
    }

    // Records a failure when value lies outside min ... max (a NaN lies outside every range): the
    // range a playable game needs, for a field that the JSON type alone does not bound.
    template <typename V>
    bool Range(std::string_view field, V value, V min, V max) {
        if (value >= min && value <= max) return true;
        FailAt(field, fmt::format("must be from {0} to {1}, not {2}", min, max, value));
        return false;
    }

    const std::vector<std::string>& Errors() const { return _errors; }

    template <typename T>
    void ReadValue(const Value& json, T& value);

private:
    std::string Path() const {
        if (_path.empty()) return {};
        std::string path;
        for (const auto& part : _path) {
            if (!path.empty() && part.front() != '[') path += '.';
            path += part;
        }
        return path + ": ";
    }

    static std::string TypeName(const Value& json) {
        switch (json.type()) {
            case Value::value_t::null: return "null";
            case Value::value_t::object: return "an object";
            case Value::value_t::array: return "an array";
            case Value::value_t::string: return "a string";
            case Value::value_t::boolean: return "a boolean";
            case Value::value_t::number_integer:
            case Value::value_t::number_unsigned: return "an integer";
            case Value::value_t::number_float: return "a number";
            default: return "something else";
        }
    }

    template <typename T>
    void ReadRecord(const Value& json, T& record);

    std::vector<std::string> _path;
    std::vector<std::string> _errors;
};

template <typename T>
void AssetReader::ReadRecord(const Value& json, T& record) {
    if (!json.is_object()) {
        Fail("expected an object, got " + TypeName(json));
        return;
    }
    ForEachField(record, [&](std::string_view name, auto& member) {
        auto it = json.find(std::string(name));
        if (it == json.end()) {
            FailAt(name, "missing");
            return;
        }
        _path.emplace_back(name);
        ReadValue(*it, member);
        _path.pop_back();
    });
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        ForEachField(record, [&](std::string_view name, auto&) { known = known || name == it.key(); });
        if (!known) FailAt(it.key(), "unknown field");
    }
    if constexpr (SelfValidating<T>) record.Validate(*this);
}

template <typename T>
void AssetReader::ReadValue(const Value& json, T& value) {
    if constexpr (HasAssetCodec<T>) {
        AssetCodec<T>::Read(json, value, *this);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return Fail("expected a boolean, got " + TypeName(json));
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer()) return Fail("expected an integer, got " + TypeName(json));
        if (json.is_number_unsigned()) {
            auto raw = json.get<uint64_t>();
            if (raw > static_cast<uint64_t>(std::numeric_limits<T>::max())) return Fail("integer out of range");
            value = static_cast<T>(raw);
        } else {
            auto raw = json.get<int64_t>();
            if (raw < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                (raw > 0 && static_cast<uint64_t>(raw) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
                return Fail("integer out of range");
            value = static_cast<T>(raw);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return Fail("expected a number, got " + TypeName(json));
        // A number beyond the type (1e39 for a float) would become infinite or undefined.
        const double raw = json.get<double>();
        if (!std::isfinite(raw) || std::fabs(raw) > static_cast<double>(std::numeric_limits<T>::max()))
            return Fail("number out of range");
        value = static_cast<T>(raw);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return Fail("expected a string, got " + TypeName(json));
        value = json.get<std::string>();
    } else if constexpr (NamedEnum<T>) {
        using Raw = std::underlying_type_t<T>;
        if (json.is_string()) {
            auto parsed = ParseEnum<T>(json.get<std::string>());
            if (!parsed) return Fail("unknown enumerator \"" + json.get<std::string>() + "\"");
            value = *parsed;
        } else if (json.is_number_integer()) {
            auto raw = json.get<int64_t>();
            if (raw < std::numeric_limits<Raw>::min() || raw > std::numeric_limits<Raw>::max() ||
                !IsDeclared<T>(static_cast<Raw>(raw)))
                return Fail("unknown enumerator " + std::to_string(raw));
            value = static_cast<T>(raw);
        } else {
            return Fail("expected an enumerator name or value, got " + TypeName(json));
        }
    } else if constexpr (Record<T>) {
        ReadRecord(json, value);
    } else if constexpr (requires { typename T::value_type; value.push_back(std::declval<typename T::value_type>()); }) {
        if (!json.is_array()) return Fail("expected an array, got " + TypeName(json));
        value.clear();
        for (size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            _path.push_back("[" + std::to_string(i) + "]");
            ReadValue(json[i], element);
            _path.pop_back();
            value.push_back(std::move(element));
        }
    } else if constexpr (requires { std::tuple_size<T>::value; value[0]; }) {
        constexpr size_t N = std::tuple_size<T>::value;
        if (!json.is_array()) return Fail("expected an array, got " + TypeName(json));
        if (json.size() != N) return Fail("expected " + std::to_string(N) + " entries, got " + std::to_string(json.size()));
        for (size_t i = 0; i < N; ++i) {
            _path.push_back("[" + std::to_string(i) + "]");
            ReadValue(json[i], value[i]);
            _path.pop_back();
        }
    } else {
        static_assert(sizeof(T) == 0, "no asset reading for this type");
    }
}

}  // namespace Vorn::Json
