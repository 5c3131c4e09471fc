/*
 * Checks which shield bracket applies to a level and which bracket lists an asset may hold. The
 * lookup compares StartLevel with the level plus one.
 */
#include "tables/ShieldBrackets.h"

#include "platform/json/AssetReader.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Tables::ShieldBrackets;

TEST(ShieldBracketsTest, LastBracketStartingAtOrBelowTheNextLevel) {
    ShieldBrackets brackets;
    // Level 4 is compared as 5 and gets the bracket {5, 2}, while level 3 stays in the first one.
    // Level -5 lies before all starts and falls back to the first bracket.
    brackets.Brackets = {{0, 1}, {5, 2}, {10, 3}};
    const std::pair<int, int> cases[] = {{0, 1}, {3, 1}, {4, 2}, {6, 2}, {8, 2}, {9, 3}, {20, 3}, {-5, 1}};
    for (auto [level, shields] : cases) EXPECT_EQ(brackets.GetBracket(level).ShieldCount, shields) << level;

    brackets.Brackets = {{3, 4}, {6, 5}};
    EXPECT_EQ(brackets.GetBracket(0).ShieldCount, 4) << "before the first bracket the first one applies";
}

TEST(ShieldBracketsTest, AssetNeedsOneBracketInAscendingOrder) {
    Vorn::Json::AssetReader reader;
    ShieldBrackets brackets;
    EXPECT_FALSE(reader.Read(Vorn::Json::Value::parse(R"({"Brackets":[]})"), brackets));
    EXPECT_FALSE(reader.Read(Vorn::Json::Value::parse(
                                 R"({"Brackets":[{"StartLevel":5,"ShieldCount":1},{"StartLevel":0,"ShieldCount":2}]})"),
                             brackets));
    EXPECT_FALSE(reader.Read(Vorn::Json::Value::parse(R"({"Brackets":[{"StartLevel":"0","ShieldCount":1}]})"), brackets));
    // The three refused reads share one reader and leave one message each.
    ASSERT_EQ(reader.Errors().size(), 3u);
    EXPECT_EQ(reader.Errors()[2], "Brackets[0].StartLevel: expected an integer, got a string");
}

}  // namespace
