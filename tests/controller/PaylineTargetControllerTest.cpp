/*
 * Checks how a target combination becomes three symbols, and how the result is queued, stored and
 * repaired. NextCombination takes a queued combination or else a target from the loot source, and
 * keeps the result in Payline, which writes it to the store. Building the controller also examines
 * the stored combination and replaces it if it has a symbol this set lacks. A test that needs a
 * certain stored state or table therefore prepares it before its first call of Controller().
 */
#include "controller/PaylineTargetController.h"

#include "controller/SlotTestDoubles.h"
#include "controller/balancing/ILootController.h"
#include "model/Payline.h"
#include "tables/PaylineCombinationData.h"
#include "tables/SymbolHelper.h"
#include "utility/RandomUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>

namespace {

using namespace Vorn;
using Controller::PaylineTargetController;
using Controller::TargetCombo;
using Model::PaylineCombination;
using Tables::ComboCategories;
using Tables::ComboValues;

class ScriptedLoot final : public Controller::Balancing::ILootController {
public:
    // Leaves the target in the queue, so repeated draws give the same one and a test can still
    // compare with targets.front() afterwards. The draws counter shows whether loot was asked at
    // all.
    TargetCombo GetRandom() override {
        ++draws;
        return targets.empty() ? TargetCombo{} : targets.front();
    }
    std::deque<TargetCombo> targets;
    int draws = 0;
};

constexpr std::array AllCategories{ComboCategories::Coin,   ComboCategories::Bag,  ComboCategories::Shield,
                                   ComboCategories::Attack, ComboCategories::Raid, ComboCategories::Energy};
constexpr std::array AllAmounts{ComboValues::One, ComboValues::Two, ComboValues::Three};

class PaylineTargetControllerTest : public Testing::StoreFixture {
protected:
    PaylineTargetControllerTest() {
        // A fixed seed makes the random choices repeatable, which the tests that wait for each
        // symbol to turn up depend on.
        Utility::Random::RandomUtil::Seed(7);
        // Three symbols for most categories, and a neutral one ("seven") that belongs to none.
        data.EnergySymbols = {"bolt", "bolt_gold"};
        data.AttackSymbols = {"hammer", "hammer_gold", "hammer_red"};
        data.RaidSymbols = {"mask", "mask_gold"};
        data.ShieldSymbols = {"shield", "shield_gold"};
        data.BagSymbols = {"bag", "bag_gold"};
        data.CoinSymbols = {"coin", "coins", "coin_stack"};
        symbols.Sprites = {"coin", "coins", "coin_stack", "bag", "bag_gold", "shield", "shield_gold", "hammer",
                           "hammer_gold", "hammer_red", "mask", "mask_gold", "bolt", "bolt_gold", "seven"};
    }

    // Builds the payline and the controller on first use, not in the fixture's constructor, so a
    // test can change the store or the symbol tables first. Later calls return the same
    // controller.
    PaylineTargetController& Controller() {
        if (!controller) {
            payline.emplace();
            controller.emplace(*payline, data, symbols, loot);
        }
        return *controller;
    }

    static std::array<std::string, 3> Reels(const PaylineCombination& c) { return {c.Left, c.Middle, c.Right}; }

    Tables::PaylineCombinationData data;
    Tables::SymbolHelper symbols;
    ScriptedLoot loot;
    // The controller refers to this payline, so it is declared after it and destroyed before it. A
    // test that rebuilds them has to keep that order too.
    std::optional<Model::Payline> payline;
    std::optional<PaylineTargetController> controller;
};

bool Holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

TEST_F(PaylineTargetControllerTest, SymbolsShowExactlyTheTargetForEveryCategoryAndAmount) {
    auto& generator = Controller();
    for (auto category : AllCategories) {
        for (auto amount : AllAmounts) {
            const TargetCombo target{category, false, amount};
            const auto& own = data.GetSymbolsOfCombination(category);
            // The enumeration starts at 0, so One (0) needs 1 matching symbol and Three (2) needs
            // 3.
            const size_t matching = static_cast<size_t>(amount) + 1;
            std::set<size_t> oddReels;  // where a filler landed
            for (int round = 0; round < 200; ++round) {
                const auto combination = generator.GenerateCombination(target);
                ASSERT_EQ(combination.TargetCombo, target);
                const auto reels = Reels(combination);
                std::vector<std::string> matched, fillers;
                for (size_t reel = 0; reel < 3; ++reel) {
                    // Sorted by category, not by symbol name. A second symbol of the target's
                    // category, such as hammer_red next to hammer, counts as matched and so breaks
                    // the expected number.
                    if (Holds(own, reels[reel])) {
                        matched.push_back(reels[reel]);
                    } else {
                        fillers.push_back(reels[reel]);
                        oddReels.insert(reel);
                    }
                }
                const auto where = Json::EnumName(category);
                ASSERT_EQ(matched.size(), matching) << where << " " << combination.ToString();
                // Matching symbols have to be the same sprite: hammer with hammer_gold is not a
                // pair.
                EXPECT_TRUE(std::all_of(matched.begin(), matched.end(), [&](auto& s) { return s == matched[0]; }))
                    << where << " " << combination.ToString();
                // Two fillers occur only with One. If they were equal, the reels would show a pair
                // that the target does not have.
                if (fillers.size() == 2) {
                    EXPECT_NE(fillers[0], fillers[1]) << combination.ToString();
                }
                for (const auto& filler : fillers) {
                    EXPECT_TRUE(Holds(symbols.Sprites, filler)) << filler;
                    // Coins and bags pay even for a single symbol, so as fillers they would
                    // promise a reward that the target does not give.
                    EXPECT_FALSE(Holds(data.CoinSymbols, filler)) << where << " filler " << filler;
                    EXPECT_FALSE(Holds(data.BagSymbols, filler)) << where << " filler " << filler;
                }
            }
            // Three of a kind leaves no room for a filler, so its set stays empty.
            if (amount != ComboValues::Three) {
                EXPECT_EQ(oddReels.size(), 3u) << "fillers land on every reel: " << Json::EnumName(category);
            }
        }
    }
}

TEST_F(PaylineTargetControllerTest, EverySymbolOfACategoryAndEveryFillerGetsChosen) {
    auto& generator = Controller();
    std::map<std::string, int> seen;
    // Each round shows one attack symbol and two fillers, so 600 rounds give 1200 fillers for
    // seven candidates.
    for (int round = 0; round < 600; ++round)
        for (const auto& s : Reels(generator.GenerateCombination({ComboCategories::Attack, false, ComboValues::One})))
            ++seen[s];
    // Attack symbols, and every candidate: energy, raid, shield and the neutral symbol.
    for (const char* name : {"hammer", "hammer_gold", "hammer_red", "bolt", "bolt_gold", "mask", "mask_gold", "shield",
                             "shield_gold", "seven"})
        EXPECT_GT(seen[name], 0) << name;
    // 3 attack, 2 energy, 2 raid, 2 shield and 1 neutral symbol make 10, so no coin or bag was
    // among them. The lookups above insert a name that is missing, so this count finds only extra
    // symbols.
    EXPECT_EQ(seen.size(), 10u);
}

TEST_F(PaylineTargetControllerTest, NextCombinationDrawsAndStoresTheLastCombination) {
    auto& generator = Controller();
    loot.targets = {{ComboCategories::Shield, false, ComboValues::Three}};
    EXPECT_FALSE(payline->HasSetPaylineOnce());
    const auto next = generator.NextCombination();
    EXPECT_EQ(next.TargetCombo, loot.targets.front());
    EXPECT_EQ(payline->LastCombination(), next);
    EXPECT_TRUE(payline->HasSetPaylineOnce());
    // Enumerations are stored as numbers, here 2 for Shield and 2 for Three. Changing their order
    // would give combinations already stored another meaning.
    EXPECT_EQ(store.Get("payline.lastCombination"),
              R"({"v":{"Left":")" + next.Left + R"(","Middle":")" + next.Middle + R"(","Right":")" + next.Right +
                  R"(","TargetCombo":{"Category":2,"IsEvent":false,"Amount":2}}})");
}

TEST_F(PaylineTargetControllerTest, QueuedCombinationIsUsedByExactlyOneSpin) {
    auto& generator = Controller();
    loot.targets = {{ComboCategories::Coin, false, ComboValues::One}};
    const TargetCombo queued{ComboCategories::Raid, true, ComboValues::Three};
    // Differs from the loot target in category, event flag and amount, so the result shows which
    // source was used.
    generator.SetQueuedCombination(queued);
    EXPECT_TRUE(payline->IsCombinationQueued());

    const auto first = generator.NextCombination();
    EXPECT_EQ(first.TargetCombo, queued);
    // While something is queued the loot source is not even asked, so no draw is spent on this
    // spin.
    EXPECT_EQ(loot.draws, 0);
    EXPECT_EQ(first.Left, first.Middle);
    EXPECT_TRUE(Holds(data.RaidSymbols, first.Left));
    EXPECT_EQ(payline->LastCombination(), first);

    // The first spin emptied the queue, so this one draws from loot.
    EXPECT_EQ(generator.NextCombination().TargetCombo, loot.targets.front());
    EXPECT_EQ(loot.draws, 1);
}

TEST_F(PaylineTargetControllerTest, QueuedPaylineCombinationIsShownAsGiven) {
    auto& generator = Controller();
    // The symbols are fixed here, so an equal result means they were passed on and not chosen anew
    // from the target.
    const PaylineCombination given({ComboCategories::Bag, true, ComboValues::Two}, {"bag", "seven", "bag"});
    generator.SetQueuedCombination(given);
    EXPECT_EQ(generator.NextCombination(), given);
}

TEST_F(PaylineTargetControllerTest, UnknownStoredSymbolIsRepairedWithAOneOrTwoOfAKind) {
    std::set<std::pair<ComboCategories, ComboValues>> repairs;
    for (int start = 0; start < 200; ++start) {
        // Stored: the default combination, whose "money_slot" this symbol set does not have.
        controller.reset();
        // Goes after the controller, which refers to it. If either step were left out,
        // Controller() would return the old object and the stored text would not be read again.
        payline.reset();
        store.Set("payline.lastCombination", Json::Value{{"v", Model::Payline::DefaultCombination()}}.dump());
        Controller();
        const auto& repaired = payline->LastCombination();
        ASSERT_NE(repaired.TargetCombo.Amount, ComboValues::Three);
        EXPECT_FALSE(repaired.TargetCombo.IsEvent);
        for (const auto& s : Reels(repaired)) EXPECT_TRUE(symbols.GetSprite(s)) << s;
        // The repair is written back at once, so the store and the model agree and the next start
        // finds known symbols.
        EXPECT_EQ(store.Get("payline.lastCombination"), (Json::Value{{"v", repaired}}.dump()));
        repairs.emplace(repaired.TargetCombo.Category, repaired.TargetCombo.Amount);
    }
    // Six categories times two amounts make 12; 200 starts give each pair many chances to come up.
    EXPECT_EQ(repairs.size(), 12u) << "every category with One and Two";
}

TEST_F(PaylineTargetControllerTest, KnownStoredCombinationIsShownUnchanged) {
    const PaylineCombination stored({ComboCategories::Attack, false, ComboValues::Three}, {"hammer", "hammer", "hammer"});
    const std::string text = Json::Value{{"v", stored}}.dump();
    store.Set("payline.lastCombination", text);
    Controller();
    EXPECT_EQ(payline->LastCombination(), stored);
    // Compared as text, so the stored entry has to keep its exact form, not just its meaning.
    EXPECT_EQ(store.Get("payline.lastCombination"), text);
    EXPECT_EQ(loot.draws, 0);
}

TEST_F(PaylineTargetControllerTest, AmountOutsideTheEnumerationStillShowsThreeSymbols) {
    // 7 is not a value of the enumeration. It is expected to fill all three reels from the
    // category, as Three does, and must not be used as a count of symbols.
    const auto combination = Controller().GenerateCombination({ComboCategories::Energy, false, static_cast<ComboValues>(7)});
    for (const auto& s : Reels(combination)) EXPECT_TRUE(Holds(data.EnergySymbols, s)) << s;
}

TEST_F(PaylineTargetControllerTest, CategoryWithoutSymbolsIsLoggedNotACrash) {
    // Emptied before Controller() builds the generator, which therefore never sees a raid symbol.
    data.RaidSymbols.clear();
    Platform::LogCapture log;
    const auto combination = Controller().GenerateCombination({ComboCategories::Raid, false, ComboValues::Two});
    EXPECT_TRUE(log.Contains("No symbols for combination category Raid"));
    // Fails only if all three reels are blank. A pair leaves one reel for a filler, which can
    // still be chosen without raid symbols.
    EXPECT_FALSE(combination.Left.empty() && combination.Middle.empty() && combination.Right.empty());
}

}  // namespace
