// Upgrades, heals, damage, stars and level-up over the player's own territory in the real app-wide
// composition, with a tracking stand-in that records what it is sent.
#include "controller/CharacterUpgrade.h"

#include "controller/ICoinController.h"
#include "controller/ILevelController.h"
#include "controller/balancing/ICharacterCostCalculator.h"
#include "model/ICharacters.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryUpdate.h"
#include "tables/MapCostVariables.h"
#include "support/AppFixture.h"
#include "support/TerritoryTestSupport.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace Vorn;
using Controller::CharacterUpgrade;
using Model::CharacterState;
using Platform::LogLevel;
using Signals::TerritoryUpdate;

// Tests its own CharacterUpgrade, built from the services of the running application but with the
// recording tracking. Territory, characters and coins therefore live in the application's models,
// where the helpers below set and read them, while the tracked changes and the TerritoryUpdate
// signals are collected in two lists.
class CharacterUpgradeTest : public Testing::AppFixture {
protected:
    // The tables are filled before Start, so the application is composed over these prices and
    // these ten territories, with indexes 0 to 9.
    void SetUp() override {
        // Factor of level l: (l + 1) %, the same for every position; map cost 3950000 at level 0
        // (the curve of the struct's defaults, whatever the shipped balance).
        assets->MapCostVariables = Tables::MapCostVariables{};
        // At territory 0 the five steps cost 39500, 79000, 118500, 158000 and 197500 coins: level
        // 0 gives 0.01 * 3950000 = 39500, level 4 gives 0.05 * 3950000 = 197500.
        for (auto& position : assets->CharacterCosts.Characters)
            for (int l = 0; l < 5; ++l) position.Level[l] = 0.01 * (l + 1);
        assets->TerritoryLevelDB = Testing::MakeTerritories(10);
        Start();
        upgrade = std::make_unique<CharacterUpgrade>(Get<Platform::Signals::SignalHub>(),
                                                     Get<Controller::ILevelController>(), Get<Model::ICharacters>(),
                                                     Get<Controller::ICoinController>(),
                                                     Get<Controller::Balancing::ICharacterCostCalculator>(), tracking);
        _updates = Get<Platform::Signals::SignalHub>().Subscribe<TerritoryUpdate>(
            [this](const TerritoryUpdate& u) { updates.push_back(u); });
    }

    // Goes straight to the model: it takes no coins and sends no TerritoryUpdate, so what a test
    // finds in updates comes from the calls on upgrade.
    void SetStates(std::array<CharacterState, 5> states) {
        for (int i = 0; i < 5; ++i) Get<Model::ICharacters>().SetState(i, states[i]);
    }
    void SetCoins(int64_t coins) { Get<Controller::ICoinController>().SetCoins(coins); }
    int64_t Coins() { return Get<Controller::ICoinController>().Amount(); }
    // The price of step level → level + 1 at territory 0.
    static int32_t Price(int level) { return static_cast<int32_t>(std::ceil(0.01 * (level + 1) * 3950000)); }

    // Declared before upgrade, which is built with it, so it is destroyed after it.
    Testing::RecordingTracking tracking;
    std::unique_ptr<CharacterUpgrade> upgrade;
    std::vector<TerritoryUpdate> updates;

private:
    // Declared after updates, so the subscription ends before the list its handler writes to.
    Platform::Signals::Connection _updates;
};

TEST_F(CharacterUpgradeTest, FreshInstallStartsWithFiveCharactersAtZero) {
    EXPECT_EQ(upgrade->GetUpgradeCount(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(upgrade->GetState(i), (CharacterState{0, false}));
    // No coins were set here, so the true means that the starting amount covers the first step of
    // 39500.
    EXPECT_EQ(upgrade->GetUpgradeInfo(0), (Controller::CharacterUpgradeInfo{true, Price(0)}));
    // The characters reset themselves when nothing was stored, and that reset is written.
    EXPECT_EQ(store.Get("chars"), R"({"v":[{"Level":0,"Damaged":false},{"Level":0,"Damaged":false},)"
                                  R"({"Level":0,"Damaged":false},{"Level":0,"Damaged":false},)"
                                  R"({"Level":0,"Damaged":false}]})");
}

TEST_F(CharacterUpgradeTest, UpgradePaysAndReportsTheCountsFromBeforeIt) {
    Get<Controller::ILevelController>().Set(2);
    SetStates({{{1, false}, {}, {}, {}, {}}});
    SetCoins(10'000'000);
    // Read before the upgrade, because afterwards it is the price of the next step. Price() does
    // not serve here, as it holds for territory 0 and this is territory 2.
    const int64_t price = upgrade->GetUpgradeInfo(0).NextPrice;
    upgrade->UpgradeOrHeal(0);

    EXPECT_EQ(Coins(), 10'000'000 - price);
    EXPECT_EQ(upgrade->GetState(0), (CharacterState{2, false}));
    // Two finished territories of 25 stars each plus level 2 of the first character: 2 * 25 + 2 =
    // 52.
    EXPECT_EQ(upgrade->GetUpgradeCount(), 52);
    ASSERT_EQ(tracking.changes.size(), 1u);
    const auto& change = tracking.changes[0];
    EXPECT_EQ(change.territoryId, 2);
    EXPECT_EQ(change.actionType, Controller::Tracking::Events::ActionType::Upgrade);
    // The tracked counts are taken before the level rises: 2 * 25 + 1 = 51, and 1 for the first
    // character.
    EXPECT_EQ(change.stars, 51);
    EXPECT_EQ(change.c1Stars, 1);
    EXPECT_EQ(change.c2Stars + change.c3Stars + change.c4Stars + change.c5Stars, 0);
    // The first value is the index of the character, not the territory, which is 2 here; the
    // second tells whether the territory is now complete.
    EXPECT_EQ(updates, std::vector<TerritoryUpdate>{TerritoryUpdate(0, false)});
}

TEST_F(CharacterUpgradeTest, TooFewCoinsChangeNothing) {
    // One coin short of the price, 39499 against 39500, which is the closest amount that must
    // still be refused.
    SetCoins(Price(0) - 1);
    EXPECT_FALSE(upgrade->GetUpgradeInfo(3).CanAfford);
    upgrade->UpgradeOrHeal(3);
    EXPECT_EQ(upgrade->GetState(3).Level, 0);
    EXPECT_EQ(Coins(), Price(0) - 1);
    EXPECT_TRUE(tracking.changes.empty());
    EXPECT_TRUE(updates.empty());
}

TEST_F(CharacterUpgradeTest, DamageTakesALevelAndTheHealGivesItBackForSixtyPercent) {
    SetStates({{{5, false}, {2, false}, {0, false}, {}, {}}});
    upgrade->Damage(0);
    upgrade->Damage(1);
    // The second hit takes character 1 from level 1 to 0 and it stays damaged, so it can still be
    // healed.
    upgrade->Damage(1);  // a damaged character can be damaged again
    upgrade->Damage(2);  // at level 0: ignored
    EXPECT_EQ(upgrade->GetState(0), (CharacterState{4, true}));
    EXPECT_EQ(upgrade->GetState(1), (CharacterState{0, true}));
    EXPECT_EQ(upgrade->GetState(2), (CharacterState{0, false}));
    // Four calls give three updates, since the ignored hit on character 2 reports nothing.
    EXPECT_EQ(updates, (std::vector<TerritoryUpdate>{{0, false}, {1, false}, {1, false}}));

    // A heal is priced by the step it gives back, here 4 to 5: 197500 * 0.6 = 118500. With exactly
    // that many coins it goes through and leaves 0.
    const int32_t heal = static_cast<int32_t>(std::trunc(Price(4) * 0.6));
    EXPECT_EQ(upgrade->GetUpgradeInfo(0).NextPrice, heal);
    SetCoins(heal);
    upgrade->UpgradeOrHeal(0);
    EXPECT_EQ(upgrade->GetState(0), (CharacterState{5, false}));
    EXPECT_EQ(Coins(), 0);
}

TEST_F(CharacterUpgradeTest, DamagedCharacterIsHealedOneLevelNotUpgradedTwice) {
    SetStates({{{5, false}, {5, false}, {5, false}, {5, false}, {3, true}}});
    SetCoins(10'000'000);
    EXPECT_FALSE(upgrade->IsCurrentLevelComplete());
    // Level 3 heals to 4, so the step from 3 counts: 158000 * 0.6 = 94800.
    EXPECT_EQ(upgrade->GetUpgradeInfo(4).NextPrice, static_cast<int32_t>(std::trunc(Price(3) * 0.6)));
    upgrade->UpgradeOrHeal(4);
    EXPECT_EQ(upgrade->GetState(4), (CharacterState{4, false}));
    EXPECT_FALSE(upgrade->IsCurrentLevelComplete());
    // The damage is gone now, so this second call is an ordinary upgrade from 4 to 5 and completes
    // the territory.
    upgrade->UpgradeOrHeal(4);
    EXPECT_TRUE(upgrade->IsCurrentLevelComplete());
    EXPECT_EQ(updates.back(), TerritoryUpdate(4, true));
}

TEST_F(CharacterUpgradeTest, CompleteTerritoryLevelsUpWithFreshCharacters) {
    // Every level is 5, but the damage on the third character alone keeps the territory
    // incomplete, so the level-up is refused and nothing moves.
    SetStates({{{5, false}, {5, false}, {5, true}, {5, false}, {5, false}}});
    upgrade->NextLevel();
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot level up, level not complete"), 1);
    EXPECT_EQ(Get<Controller::ILevelController>().GetCurrent(), 0);
    EXPECT_EQ(upgrade->GetState(2), (CharacterState{5, true}));

    SetStates({{{5, false}, {5, false}, {5, false}, {5, false}, {5, false}}});
    updates.clear();
    upgrade->NextLevel();
    EXPECT_EQ(Get<Controller::ILevelController>().GetCurrent(), 1);
    // One finished territory and five characters back at 0: 1 * 25 + 0.
    EXPECT_EQ(upgrade->GetUpgradeCount(), 25);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(upgrade->GetState(i), CharacterState{});
    EXPECT_TRUE(updates.empty()) << "the caller switches scenes right after";
}

TEST_F(CharacterUpgradeTest, LevelUpOnTheLastTerritoryPlaysItAgain) {
    Get<Controller::ILevelController>().Set(9);
    ASSERT_TRUE(Get<Controller::ILevelController>().IsMaxLevel());
    SetStates({{{5, false}, {5, false}, {5, false}, {5, false}, {5, false}}});
    upgrade->NextLevel();
    EXPECT_EQ(Get<Controller::ILevelController>().GetCurrent(), 9);
    // The index stays at 9 while the characters start again at 0, so the count is 225 and the 25
    // stars just earned on this territory are no longer in it.
    EXPECT_EQ(upgrade->GetUpgradeCount(), 9 * 25);
}

TEST_F(CharacterUpgradeTest, StarsCountTerritoriesAndLevelsDamagedIncluded) {
    Get<Controller::ILevelController>().Set(3);
    SetStates({{{5, false}, {5, false}, {4, false}, {0, false}, {0, false}}});
    // 3 * 25 + 5 + 5 + 4 = 89. The hit below lowers one level from 5 to 4, and the damaged
    // character still counts with those 4.
    EXPECT_EQ(upgrade->GetUpgradeCount(), 89);
    upgrade->Damage(0);
    EXPECT_EQ(upgrade->GetUpgradeCount(), 88);
}

TEST_F(CharacterUpgradeTest, CharacterAtTheTopWithoutDamageIsNotCharged) {
    SetStates({{{5, false}, {}, {}, {}, {}}});
    SetCoins(10'000'000);
    // There is no step above level 5, so the price shown stays that of the last one, 197500. A
    // price in the info therefore does not mean that an upgrade is possible.
    EXPECT_EQ(upgrade->GetUpgradeInfo(0).NextPrice, Price(4));
    upgrade->UpgradeOrHeal(0);
    EXPECT_EQ(Coins(), 10'000'000);
    EXPECT_EQ(upgrade->GetState(0).Level, 5);
    EXPECT_TRUE(tracking.changes.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Character 0 is at the highest level already"), 1);
}

TEST_F(CharacterUpgradeTest, IndexOutsideTheFiveIsRefused) {
    SetCoins(10'000'000);
    // -1 and 5 lie directly outside the valid range of 0 to 4. Each of the four calls logs one
    // error for its index, and the two getters answer with default values.
    for (int index : {-1, 5, 1000}) {
        upgrade->UpgradeOrHeal(index);
        upgrade->Damage(index);
        EXPECT_EQ(upgrade->GetUpgradeInfo(index), Controller::CharacterUpgradeInfo{});
        EXPECT_EQ(upgrade->GetState(index), CharacterState{});
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "Character index 5 is outside 0 to 4"), 4);
    EXPECT_EQ(Coins(), 10'000'000);
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(tracking.changes.empty());
}

TEST_F(CharacterUpgradeTest, ProgressSurvivesARestart) {
    Get<Controller::ILevelController>().Set(4);
    SetStates({{{3, true}, {1, false}, {}, {}, {}}});
    // This object was built from services of the running application, so it goes before Restart
    // replaces them. The checks below use the application's own ICharacterUpgrade over the
    // reloaded state.
    upgrade.reset();
    Restart();
    EXPECT_EQ(Get<Controller::ICharacterUpgrade>().GetUpgradeCount(), 4 * 25 + 4);
    EXPECT_EQ(Get<Controller::ICharacterUpgrade>().GetState(0), (CharacterState{3, true}));
}

}  // namespace
