// The shipped slot machine assets, and how a broken replacement in an overlay folder is refused.
#include "installer/GameAssets.h"
#include "platform/json/AssetLoader.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Vorn;
using Json::AssetLoader;
using Tables::ComboCategories;
using Tables::ComboValues;

// Loads the whole asset set with the overlay on top of the shipped folder. A file in the overlay
// replaces the shipped one of the same name, and the rest still come from the shipped folder.
Platform::Result<std::unique_ptr<Installer::GameAssets>> LoadWith(const Testing::TempFolder& overlay) {
    return Installer::GameAssets::Load(AssetLoader(AssetLoader::DefaultFolder(), overlay.Path()));
}

// The share of draws (in percent of the 100 rolls) of every entry under the "roll ≤ running sum" walk.
template <typename Entry>
std::vector<int> Shares(const std::vector<Entry>& entries) {
    // Rolls run from 0 to 99 and a roll equal to the sum still counts, so the first entry gets one
    // roll more than its percentage and the last one fewer. Entries of 60 and 40 percent get 61
    // rolls (0 to 60) and 39 (61 to 99).
    std::vector<int> shares(entries.size(), 0);
    for (int roll = 0; roll < 100; ++roll) {
        int sum = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            sum += entries[i].Percent;
            // The break gives a roll to the first entry that reaches it. If the percentages added
            // up to less than 99, the highest rolls would count for no entry.
            if (roll <= sum) {
                ++shares[i];
                break;
            }
        }
    }
    return shares;
}

TEST(SlotMachineAssetsTest, ShippedSetLoadsAndPlaysLikeTheGenre) {
    auto loaded = Installer::GameAssets::Load(AssetLoader(AssetLoader::DefaultFolder()));
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    const auto& table = (*loaded)->RegularLootTable.Values.Probabilities;
    std::map<ComboCategories, double> threeOfAKind;  // in percent of all spins
    std::map<ComboCategories, int> category;
    const auto categoryShares = Shares(table);
    // A combo's share of all spins is its category's share times its own share within the
    // category: 20 and 10 percent give 20 * 10 / 100.0 = 2 percent. Adding up with += also covers
    // a category listed more than once.
    for (size_t i = 0; i < table.size(); ++i) {
        category[table[i].Category] += categoryShares[i];
        const auto amountShares = Shares(table[i].Combos);
        for (size_t j = 0; j < table[i].Combos.size(); ++j)
            if (table[i].Combos[j].Combo == ComboValues::Three)
                threeOfAKind[table[i].Category] += categoryShares[i] * amountShares[j] / 100.0;
    }
    // Coin must be strictly more frequent than any other category, so a tie fails too.
    for (auto [c, share] : category) {
        if (c != ComboCategories::Coin) {
            EXPECT_LT(share, category[ComboCategories::Coin]) << Json::EnumName(c);
        }
    }
    // A category without a Three entry reads as 0 from the map and would pass an upper limit. For
    // Raid the lower limit of 0.5 rules that out.
    EXPECT_LT(threeOfAKind[ComboCategories::Attack], 3.0);
    EXPECT_LT(threeOfAKind[ComboCategories::Raid], 3.0);
    EXPECT_GT(threeOfAKind[ComboCategories::Raid], 0.5);

    // A new player's reels show the default "money_slot" three times, so the set has it.
    EXPECT_NE((*loaded)->SymbolHelper.GetSprite("money_slot"), nullptr);
    // The unit test of the default parameters expects the same 20000, so the shipped file has to
    // agree with the defaults at this point.
    EXPECT_EQ((*loaded)->CoinRewardVariables.Bag2x(5), 20000);
}

TEST(SlotMachineAssetsTest, BrokenOverlayFileIsRefusedNamingFileAndField) {
    Testing::TempFolder overlay;
    // Two files are broken at once, and both must appear in the one error message, so the loader
    // cannot stop at the first file it refuses.
    Testing::TempFolder::Write(overlay / "LootTables.json", R"({"Values":{"Probabilities":[
        {"Category":"Coin","Percent":90,"Combos":[{"Combo":"One","Percent":100}]}]}})");
    Testing::TempFolder::Write(overlay / "BetFactors.json", R"({"BonusEnergySettings":[{"BonusEnergyLevel":0,"BetFactor":"x"}]})");
    auto loaded = LoadWith(overlay);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.ErrorMessage().find("LootTables.json: Values: Probabilities: percentages must add up to 100, not 90"),
              std::string::npos)
        << loaded.ErrorMessage();
    EXPECT_NE(loaded.ErrorMessage().find("BetFactors.json: BonusEnergySettings[0].BetFactor: expected an integer"),
              std::string::npos)
        << loaded.ErrorMessage();
}

TEST(SlotMachineAssetsTest, OverlaySymbolSetMustStillHoldEveryCategorySymbol) {
    Testing::TempFolder overlay;
    // This list is valid by itself. It fails only against the shipped payline table, which also
    // names mask_gold, and so the message carries the name of that table's file and not of the one
    // replaced here.
    Testing::TempFolder::Write(overlay / "SymbolHelper.json",
                               R"({"Sprites":["coin","coins","bag","bag_gold","shield","shield_gold","hammer","hammer_gold",
                                              "mask","bolt","bolt_gold"]})");
    auto loaded = LoadWith(overlay);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.ErrorMessage().find(
                  "PaylineCombinationData.json: RaidSymbols[1]: \"mask_gold\" is not a symbol of SymbolHelper"),
              std::string::npos)
        << loaded.ErrorMessage();
}

TEST(SlotMachineAssetsTest, GoodOverlayFileReplacesOnlyItsOwn) {
    Testing::TempFolder overlay;
    // The colour is given as an array here, the other accepted form beside hex text.
    Testing::TempFolder::Write(overlay / "SlotMachineDB.json",
                               R"({"SlotMachines":[{"SlotMachineMaterial":"test_frame","GunColor":[1,0,0,1]}]})");
    auto loaded = LoadWith(overlay);
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    ASSERT_EQ((*loaded)->SlotMachineDB.SlotMachines.size(), 1u);
    EXPECT_EQ((*loaded)->SlotMachineDB.SlotMachines[0].SlotMachineMaterial, "test_frame");
    // The overlay has no BetFactors.json, so these steps must come from the shipped folder.
    EXPECT_FALSE((*loaded)->BetFactors.BonusEnergySettings.empty());
}

}  // namespace
