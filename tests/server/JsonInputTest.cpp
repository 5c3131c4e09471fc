/*
 * Checks the strict JSON parser and the readers built on it, mostly at the edges of what they
 * accept. Parsing gives either a value or a reason, the field readers give nothing when type or
 * range is wrong, and lengths are counted in characters.
 */
#include "server/JsonInput.h"

#include <gtest/gtest.h>

namespace Vorn::Server {
namespace {

TEST(JsonInputTest, StrictParsingAcceptsPlainJsonOnly) {
    // Limits are tested from both sides: nesting of exactly MaxJsonDepth passes and one level more
    // fails, and 9223372036854775807, the largest 64-bit signed integer, passes while the next
    // number fails.
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"({"a":1,"b":[true,null,"x"],"c":{"d":-9223372036854775808}})", true},
        {R"({"big":9223372036854775807,"float":1.5e300,"e":1E2})", true},
        {"\"caf\xc3\xa9\"", true},
        {std::string(MaxJsonDepth, '[') + std::string(MaxJsonDepth, ']'), true},
        {std::string(MaxJsonDepth + 1, '[') + std::string(MaxJsonDepth + 1, ']'), false},
        {R"({"a":1,"a":1})", false},
        {R"({"o":{"a":1},"p":{"a":1}})", true},  // the same key in two objects
        {R"([{"a":1},{"a":2}])", true},
        {R"({"big":9223372036854775808})", false},
        {R"({"big":123456789012345678901234567890})", false},
        {R"({"inf":1e999})", false},
        {"\"\xc3\x28\"", false},
        {"\"\xed\xa0\x80\"", false},  // a UTF-16 surrogate in UTF-8
        {R"({"a":1} x)", false},
        {"", false},
        {"{", false},
    };
    for (const auto& [text, ok] : cases) {
        std::string why;
        EXPECT_EQ(ParseStrictJson(text, &why).has_value(), ok) << text.substr(0, 80);
        // The reason must be filled in exactly when parsing fails and stay empty when it succeeds.
        EXPECT_EQ(why.empty(), ok) << text.substr(0, 80);
    }
}

TEST(JsonInputTest, FieldsAreReadOnlyWithTheirTypeAndRange) {
    auto object = ParseStrictJson(R"({"t":"x","i":5,"n":-5,"f":5.5,"big":3000000000,"s":"5"})").value();
    EXPECT_EQ(TextField(object, "t"), "x");
    EXPECT_EQ(TextField(object, "i"), std::nullopt);
    EXPECT_EQ(Int32Field(object, "i"), 5);
    EXPECT_EQ(Int32Field(object, "n"), -5);
    EXPECT_EQ(Int32Field(object, "f"), std::nullopt);
    // 3000000000 is above the 32-bit maximum of 2147483647, so it is refused rather than wrapped,
    // while the 64-bit reader below takes it.
    EXPECT_EQ(Int32Field(object, "big"), std::nullopt);
    EXPECT_EQ(Int64Field(object, "big"), 3000000000);
    // Text is not converted, even when it holds digits.
    EXPECT_EQ(Int64Field(object, "s"), std::nullopt);
    EXPECT_EQ(Int64Field(object, "missing"), std::nullopt);
    EXPECT_EQ(TextField(nlohmann::json::array(), "t"), std::nullopt);
}

TEST(JsonInputTest, CharactersAreCountedNotBytes) {
    EXPECT_EQ(CharacterCount(""), 0u);
    EXPECT_EQ(CharacterCount("abc"), 3u);
    // The last letter takes two bytes in UTF-8, so five bytes count as four characters. The next
    // case is a single character of four bytes.
    EXPECT_EQ(CharacterCount("caf\xc3\xa9"), 4u);
    EXPECT_EQ(CharacterCount("\xf0\x9f\x98\x80"), 1u);
}

}  // namespace
}  // namespace Vorn::Server
