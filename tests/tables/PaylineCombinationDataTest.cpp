/*
 * Checks the table that assigns symbols to six categories: finding the category of a sprite,
 * refusing an asset with an empty category or a repeated symbol, and comparing the table with a
 * symbol set. Data and Symbols fill the two sides by hand, without an AssetReader, so a sound
 * table can be paired with a set that lacks symbols. The last test covers the symbol set itself.
 */
#include "tables/PaylineCombinationData.h"

#include "platform/json/AssetReader.h"
#include "platform/log/Log.h"
#include "tables/SymbolHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vorn::Json::AssetReader;
using Vorn::Json::Value;
using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;
using Vorn::Tables::ComboCategories;
using Vorn::Tables::PaylineCombinationData;
using Vorn::Tables::SymbolHelper;

PaylineCombinationData Data() {
    PaylineCombinationData data;
    data.EnergySymbols = {"bolt", "bolt_gold"};
    data.AttackSymbols = {"hammer"};
    data.RaidSymbols = {"mask"};
    data.ShieldSymbols = {"shield"};
    data.BagSymbols = {"bag"};
    data.CoinSymbols = {"coin", "coins"};
    return data;
}

SymbolHelper Symbols(std::vector<std::string> sprites) {
    SymbolHelper helper;
    helper.Sprites = std::move(sprites);
    return helper;
}

TEST(PaylineCombinationDataTest, SpriteLooksUpItsCategory) {
    const auto data = Data();
    EXPECT_EQ(data.GetCombinationForSprite("coins").second, ComboCategories::Coin);
    // Addresses are compared, not contents: the lookup returns a reference to the table's own
    // list, so the table must outlive the result.
    EXPECT_EQ(&data.GetCombinationForSprite("coins").first, &data.CoinSymbols);
    EXPECT_EQ(data.GetCombinationForSprite("bolt_gold").second, ComboCategories::Energy);
    EXPECT_EQ(&data.GetSymbolsOfCombination(ComboCategories::Raid), &data.RaidSymbols);

    // The capture has to exist before the lookup that logs. An unknown sprite is answered with
    // Coin as well, so only the empty list tells it from a real coin symbol.
    LogCapture log;
    const auto unknown = data.GetCombinationForSprite("cherry");
    EXPECT_TRUE(unknown.first.empty());
    EXPECT_EQ(unknown.second, ComboCategories::Coin);
    EXPECT_EQ(log.Count(LogLevel::Error, "unknown sprite"), 1);
}

TEST(PaylineCombinationDataTest, AssetNeedsSymbolsForEveryCategoryEachInOneCategory) {
    AssetReader reader;
    PaylineCombinationData data;
    // A repeat is reported at its later place and names the list that had the symbol first,
    // whether that is the same list, as for shield, or another one, as for bolt.
    EXPECT_FALSE(reader.Read(Value::parse(R"({"EnergySymbols":["bolt"],"AttackSymbols":[],"RaidSymbols":["mask"],
        "ShieldSymbols":["shield","shield"],"BagSymbols":["bag"],"CoinSymbols":["coin","bolt"]})"),
                             data));
    EXPECT_EQ(reader.Errors(), (std::vector<std::string>{
                                   "AttackSymbols: must hold at least one symbol",
                                   "ShieldSymbols[1]: \"shield\" is listed already in ShieldSymbols",
                                   "CoinSymbols[1]: \"bolt\" is listed already in EnergySymbols",
                               }));
}

TEST(PaylineCombinationDataTest, SymbolSetMustHoldEverySymbolAndTwoFillersPerCategory) {
    const auto data = Data();
    const auto all = Symbols({"coin", "coins", "bag", "shield", "hammer", "mask", "bolt", "bolt_gold"});
    EXPECT_TRUE(data.CheckAgainst(all).empty());

    // Without mask no category falls below two fillers: Attack, for one, still has shield and
    // bolt. So only the missing symbol is reported.
    EXPECT_EQ(data.CheckAgainst(Symbols({"coin", "coins", "bag", "shield", "hammer", "bolt", "bolt_gold"})),
              (std::vector<std::string>{"RaidSymbols[0]: \"mask\" is not a symbol of SymbolHelper"}));

    // With every category's symbols in the set, each category has the other three kinds (beside
    // coins and bags) to fill with; a set that lacks some leaves too few.
    const auto errors = data.CheckAgainst(Symbols({"coin", "coins", "bag", "shield", "hammer"}));
    // Beside coins and bags only shield and hammer are left. Energy and Raid can fill with both,
    // so they report just their missing symbols. Attack is left with shield alone and Shield with
    // hammer alone, one filler each.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "EnergySymbols[0]: \"bolt\" is not a symbol of SymbolHelper",
                          "EnergySymbols[1]: \"bolt_gold\" is not a symbol of SymbolHelper",
                          "RaidSymbols[0]: \"mask\" is not a symbol of SymbolHelper",
                          "AttackSymbols: the symbol set leaves 1 filler symbols for this category, at least 2 are needed",
                          "ShieldSymbols: the symbol set leaves 1 filler symbols for this category, at least 2 are needed",
                      }))
        << testing::PrintToString(errors);
}

TEST(SymbolHelperTest, SpritesByNameOrIndexEachNameOnce) {
    const auto helper = Symbols({"coin", "bag"});
    // GetSprite returns a null pointer for an unknown name or an index outside the list, so this
    // is asserted before the pointer is followed.
    ASSERT_NE(helper.GetSprite("bag"), nullptr);
    EXPECT_EQ(*helper.GetSprite("bag"), "bag");
    EXPECT_EQ(helper.GetSprite("money_slot"), nullptr);
    EXPECT_EQ(*helper.GetSprite(0), "coin");
    EXPECT_EQ(helper.GetSprite(2), nullptr);
    EXPECT_EQ(helper.GetSprite(-1), nullptr);

    AssetReader reader;
    SymbolHelper read;
    EXPECT_FALSE(reader.Read(Value::parse(R"({"Sprites":["coin","","coin"]})"), read));
    EXPECT_EQ(reader.Errors(), (std::vector<std::string>{"Sprites[1]: must not be empty",
                                                          "Sprites[2]: \"coin\" is listed twice"}));
}

}  // namespace
