#pragma once

// Plain records serialised by field name. A record lists its fields once, inside its definition:
//
//     struct ShieldBracket {
//         int32_t StartLevel = 0;
//         int32_t ShieldCount = 0;
//         VORN_FIELDS(ShieldBracket, StartLevel, ShieldCount)
//     };
//
// The declaration order is the JSON order. Enumerations list their names once at namespace scope
// with VORN_ENUM(Type, A, B, C); in stored values they are written as integers, in data assets
// they may be written by name.

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Vorn::Json {

using Value = nlohmann::ordered_json;

template <typename Owner, typename Member>
struct Field {
    std::string_view name;
    Member Owner::*member;
};

template <typename T>
concept Record = requires { VornRecordFields(static_cast<const T*>(nullptr)); };

template <typename T>
constexpr auto FieldsOf() {
    return VornRecordFields(static_cast<const T*>(nullptr));
}

// Calls fn(name, member) for every field of a record, in declaration order.
template <Record T, typename Fn>
constexpr void ForEachField(T& record, Fn&& fn) {
    std::apply([&](auto... field) { (fn(field.name, record.*(field.member)), ...); }, FieldsOf<T>());
}

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { VornEnumNames(static_cast<const E*>(nullptr)); };

template <NamedEnum E>
constexpr auto EnumEntries() {
    return VornEnumNames(static_cast<const E*>(nullptr));
}

// The enumerator's name, or an empty view for a value that has none.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [v, name] : EnumEntries<E>())
        if (v == value) return name;
    return {};
}

template <NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& [v, n] : EnumEntries<E>())
        if (n == name) return v;
    return std::nullopt;
}

template <NamedEnum E>
constexpr bool IsDeclared(std::underlying_type_t<E> raw) {
    for (const auto& entry : EnumEntries<E>())
        if (static_cast<std::underlying_type_t<E>>(entry.first) == raw) return true;
    return false;
}

// Compact JSON text of any serialisable value.
template <typename T>
std::string Dump(const T& value) {
    return Value(value).dump();
}

}  // namespace Vorn::Json

// Field-list macros. VORN_FOR_EACH applies a macro to every argument (up to 64).
#define VORN_PARENS ()
#define VORN_EXPAND(...) VORN_EXPAND3(VORN_EXPAND3(VORN_EXPAND3(VORN_EXPAND3(__VA_ARGS__))))
#define VORN_EXPAND3(...) VORN_EXPAND2(VORN_EXPAND2(VORN_EXPAND2(VORN_EXPAND2(__VA_ARGS__))))
#define VORN_EXPAND2(...) VORN_EXPAND1(VORN_EXPAND1(VORN_EXPAND1(VORN_EXPAND1(__VA_ARGS__))))
#define VORN_EXPAND1(...) __VA_ARGS__
#define VORN_FOR_EACH(macro, ctx, ...) __VA_OPT__(VORN_EXPAND(VORN_FOR_EACH_HELPER(macro, ctx, __VA_ARGS__)))
#define VORN_FOR_EACH_HELPER(macro, ctx, a1, ...) \
    macro(ctx, a1) __VA_OPT__(, VORN_FOR_EACH_AGAIN VORN_PARENS(macro, ctx, __VA_ARGS__))
#define VORN_FOR_EACH_AGAIN() VORN_FOR_EACH_HELPER

#define VORN_FIELD_ENTRY(Type, name) ::Vorn::Json::Field<Type, decltype(Type::name)>{#name, &Type::name}
#define VORN_ENUM_ENTRY(Type, name) std::pair<Type, std::string_view>{Type::name, #name}

// Inside a record's definition: lists its serialised fields.
#define VORN_FIELDS(Type, ...)                                           \
    friend constexpr auto VornRecordFields(const Type*) {                \
        return std::make_tuple(VORN_FOR_EACH(VORN_FIELD_ENTRY, Type, __VA_ARGS__)); \
    }

// At namespace scope, after an enumeration: lists its enumerators with their names.
#define VORN_ENUM(Type, ...)                                                         \
    constexpr auto VornEnumNames(const Type*) {                                       \
        return std::array{VORN_FOR_EACH(VORN_ENUM_ENTRY, Type, __VA_ARGS__)};         \
    }

namespace nlohmann {

// Records become objects of their fields. Reading is lenient in the way stored preferences need:
// a missing member keeps the record's default, a member of the wrong type throws a json type
// error that the reader at the border turns into a "damaged value" report.
template <typename T>
struct adl_serializer<T, std::enable_if_t<::Vorn::Json::Record<T>>> {
    template <typename BasicJson>
    static void to_json(BasicJson& json, const T& record) {
        json = BasicJson::object();
        ::Vorn::Json::ForEachField(const_cast<T&>(record),
                                   [&](std::string_view name, const auto& member) { json[std::string(name)] = member; });
    }

    template <typename BasicJson>
    static void from_json(const BasicJson& json, T& record) {
        if (!json.is_object()) throw detail::type_error::create(302, "expected an object", &json);
        ::Vorn::Json::ForEachField(record, [&](std::string_view name, auto& member) {
            auto it = json.find(std::string(name));
            if (it != json.end()) it->get_to(member);
        });
    }
};

// Optional values: absent as null.
template <typename T>
struct adl_serializer<std::optional<T>> {
    template <typename BasicJson>
    static void to_json(BasicJson& json, const std::optional<T>& value) {
        if (value)
            json = *value;
        else
            json = nullptr;
    }
    template <typename BasicJson>
    static void from_json(const BasicJson& json, std::optional<T>& value) {
        if (json.is_null())
            value.reset();
        else
            value = json.template get<T>();
    }
};

}  // namespace nlohmann
