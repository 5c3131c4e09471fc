/*
 * Compares the text that AppendCompact adds to a string with what Dump returns for the same value.
 * Dump is the reference, so no expected JSON is spelled out here. The values run from plain
 * numbers and texts to optionals, records and a stored combination, and the last test checks that
 * both refuse the same malformed text.
 */
#include "platform/json/CompactWriter.h"

#include "model/PaylineCombination.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vorn::Json::AppendCompact;
using Vorn::Json::Dump;

// Far is negative and out of sequence, so writing an enumerator's position or an unsigned number
// would not match.
enum class Kind : int32_t { First = 0, Second = 1, Far = -7 };

struct Inner {
    std::string Name;
    Kind Type = Kind::First;
    std::optional<int64_t> Count;
    VORN_FIELDS(Inner, Name, Type, Count)
};

struct Outer {
    bool Flag = false;
    Inner Item;
    double When = 0;
    std::vector<Inner> Items;
    VORN_FIELDS(Outer, Flag, Item, When, Items)
};

// The text of the writer, after something already in the buffer, next to Json::Dump's.
template <typename T>
void ExpectSameAsDump(const T& value, const char* what) {
    // A writer that cleared or overwrote the buffer would lose this prefix and fail the
    // comparison.
    std::string out = "prefix";
    AppendCompact(out, value);
    EXPECT_EQ(out, "prefix" + Dump(value)) << what;
}

TEST(CompactWriterTest, WritesWhatDumpWrites) {
    ExpectSameAsDump(true, "true");
    ExpectSameAsDump(false, "false");
    ExpectSameAsDump(int32_t{-7}, "a negative number");
    // This value has no positive counterpart in int64_t, so a writer that negates before taking
    // digits would overflow.
    ExpectSameAsDump(std::numeric_limits<int64_t>::min(), "the lowest int64");
    // Does not fit in int64_t; passing it through a signed type would turn it into -1.
    ExpectSameAsDump(std::numeric_limits<uint64_t>::max(), "the highest uint64");
    ExpectSameAsDump(Kind::Far, "an enumerator, as its number");
    ExpectSameAsDump(std::string("money_slot"), "a plain text");
    ExpectSameAsDump(std::string(""), "an empty text");
    ExpectSameAsDump(std::string("a \"q\" \\ b\n\t\x01"), "quotes, backslash and control characters");
    ExpectSameAsDump(std::string("Café ✓"), "UTF-8");
    ExpectSameAsDump(std::optional<int32_t>{}, "no value");
    ExpectSameAsDump(std::optional<int32_t>{3}, "a value");
    ExpectSameAsDump(Inner{"x\"y", Kind::Second, std::nullopt}, "a record");
    ExpectSameAsDump(Outer{true, {"in", Kind::Far, 12}, 0.1, {{"a", Kind::First, 1}}},
                     "nested records, a double and a list (through the JSON tree)");
    ExpectSameAsDump(Vorn::Model::PaylineCombination({Vorn::Tables::ComboCategories::Raid, true,
                                                      Vorn::Tables::ComboValues::Three},
                                                     {"mask", "mask_gold", "coin"}),
                     "the stored combination of a spin");
}

TEST(CompactWriterTest, TextThatJsonRefusesIsRefusedAlike) {
    std::string out;
    // The byte 0xFF occurs nowhere in valid UTF-8, so the text cannot be written as JSON.
    const std::string broken = "bad \xff byte";
    EXPECT_THROW(Dump(broken), nlohmann::json::type_error);
    EXPECT_THROW(AppendCompact(out, broken), nlohmann::json::type_error);
}

}  // namespace
