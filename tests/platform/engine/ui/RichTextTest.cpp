/*
 * Checks how colour tags split a text into runs, each a piece of text with an optional colour. A
 * table of inputs goes through Parse and is compared run by run; a separate test covers a colour
 * that cannot be read, which also leaves a warning in the log.
 */
#include "platform/engine/ui/RichText.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Engine {
namespace {

struct RichCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

const Color Red = Color::FromBytes(255, 0, 0);
const Color Gold = Color::FromBytes(0xFF, 0xCC, 0x00);
// Alpha 0x80 comes from the last two digits of #11223380 in the QuotedWithAlpha case.
const Color Half = Color::FromBytes(0x11, 0x22, 0x33, 0x80);

class RichTextCases : public testing::TestWithParam<RichCase> {};

TEST_P(RichTextCases, ParsesIntoRuns) {
    EXPECT_EQ(RichText::Parse(GetParam().text), GetParam().runs);
}

// In Nested, c is red again after the inner close, so a close tag returns to the enclosing colour.
// A close without an open, and tags other than colour, stay in the text.
INSTANTIATE_TEST_SUITE_P(
    RichText, RichTextCases,
    testing::Values(RichCase{"Plain", "37/50", {{"37/50", std::nullopt}}},
                    RichCase{"Hex", "Win <color=#FFCC00>$500</color>!", {{"Win ", std::nullopt}, {"$500", Gold}, {"!", std::nullopt}}},
                    RichCase{"NameCaseless", "<COLOR=Red>hot</color>", {{"hot", Red}}},
                    RichCase{"QuotedWithAlpha", "<color=\"#11223380\">a</color>", {{"a", Half}}},
                    RichCase{"Nested", "<color=red>a<color=#FFCC00>b</color>c</color>", {{"a", Red}, {"b", Gold}, {"c", Red}}},
                    RichCase{"Unclosed", "<color=red>rest", {{"rest", Red}}},
                    RichCase{"StrayCloseAndOtherTags", "</color><b>x</b>", {{"</color><b>x</b>", std::nullopt}}},
                    RichCase{"NoClosingBracket", "a <color=red", {{"a <color=red", std::nullopt}}}),
    [](const auto& info) { return info.param.name; });

TEST(RichText, UnreadableColourStaysLiteralAndIsLogged) {
    // Has to exist before Parse runs, or the warning would not be captured.
    LogCapture capture;
    auto runs = RichText::Parse("<color=#ZZ0000>x</color>");
    EXPECT_EQ(runs, (std::vector<TextRun>{{"<color=#ZZ0000>x</color>", std::nullopt}}));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Text: unknown colour #ZZ0000"), 1);
    EXPECT_EQ(RichText::Strip("Get <color=yellow>5</color> spins"), "Get 5 spins");
}

}  // namespace
}  // namespace Vorn::Platform::Engine
