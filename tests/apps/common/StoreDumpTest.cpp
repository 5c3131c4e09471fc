/*
 * Checks how stored bytes become printable text: well-formed UTF-8 passes unchanged, while each
 * byte of a broken sequence turns into a visible escape.
 */
#include "common/StoreDump.h"

#include "platform/store/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Apps::ShownText;

TEST(StoreDumpTest, OnlyBytesOfBrokenSequencesAreEscaped) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // A literal is split after a hex escape where the next letter would be read as a further hex
    // digit. The text with a NUL gives its length, or it would end after "nul".
    const Case cases[] = {
        {"plain {\"v\":1}", "plain {\"v\":1}"},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb0", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb0"},  // é € and a 4-byte sign
        {"a\xff" "b", "a\\xFFb"},
        {"\xc3", "\\xC3"},                         // cut short at the end
        {"\xc0\xaf", "\\xC0\\xAF"},                // overlong '/'
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},       // a surrogate half
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // above U+10FFFF
        {"\xe2\x82" "x", "\\xE2\\x82x"},           // broken in the middle
        {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.shown;
}

TEST(StoreDumpTest, DumpsEveryEntryAsValidJson) {
    Vorn::Platform::MemoryPreferenceStore store;
    store.Set("coins", "{\"v\":1}");
    store.Set("bad\xfe", "{\"v\":\"\xff\"}");
    const auto dump = Vorn::Apps::StoreDump(store);
    // The doubled backslash is JSON's escaping of the single one that the shown text contains.
    // "bad" was stored second but comes first.
    EXPECT_EQ(dump.dump(), R"({"bad\\xFE":"{\"v\":\"\\xFF\"}","coins":"{\"v\":1}"})");
}

}  // namespace
