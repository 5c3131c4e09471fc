/*
 * Tries the record macros on small local types: VORN_FIELDS makes a struct writable and readable
 * as JSON, and VORN_ENUM ties enumerators to their names.
 */
#include "platform/json/Record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

enum class Kind { First = 0, Second = 1 };
VORN_ENUM(Kind, First, Second)

struct Inner {
    std::string Name;
    Kind Type = Kind::First;
    VORN_FIELDS(Inner, Name, Type)
};

struct Outer {
    int64_t Amount = 0;
    double When = 0;
    bool Flag = false;
    std::vector<Inner> Items;
    VORN_FIELDS(Outer, Amount, When, Flag, Items)
};

TEST(RecordTest, WritesFieldsInDeclarationOrderCompactly) {
    // Kind::Second appears in the JSON as 1, not by name.
    Outer o{150000, 0.1, true, {{"a", Kind::Second}}};
    EXPECT_EQ(Vorn::Json::Dump(o), R"({"Amount":150000,"When":0.1,"Flag":true,"Items":[{"Name":"a","Type":1}]})");
}

TEST(RecordTest, ReadsBackWhatItWrote) {
    Outer o{-5, 1700000000.123, false, {{"x", Kind::First}, {"y", Kind::Second}}};
    auto back = Vorn::Json::Value::parse(Vorn::Json::Dump(o)).get<Outer>();
    EXPECT_EQ(back.Amount, -5);
    // Exact equality is intended: the written number must carry enough digits to restore the same
    // double.
    EXPECT_EQ(back.When, 1700000000.123);
    ASSERT_EQ(back.Items.size(), 2u);
    EXPECT_EQ(back.Items[1].Type, Kind::Second);
}

TEST(RecordTest, EnumNames) {
    EXPECT_EQ(Vorn::Json::EnumName(Kind::Second), "Second");
    EXPECT_EQ(Vorn::Json::ParseEnum<Kind>("First"), Kind::First);
    // An unknown name gives an empty optional, so callers have to check before using the result.
    EXPECT_FALSE(Vorn::Json::ParseEnum<Kind>("Third").has_value());
}

}  // namespace
