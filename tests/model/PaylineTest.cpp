/*
 * Separates what the payline model saves from what it holds only in memory: the last combination
 * goes to the store, while the queued and set-once flags start afresh with each new model. It also
 * covers the fallback for damaged text and access to the reels by index.
 */
#include "model/Payline.h"

#include "controller/SlotTestDoubles.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Model::Payline;
using Model::PaylineCombination;
using Tables::ComboCategories;
using Tables::ComboValues;

using PaylineTest = Testing::StoreFixture;

TEST_F(PaylineTest, NewPlayerSeesTheDefaultWithoutAWrite) {
    Payline payline;
    EXPECT_EQ(payline.LastCombination(), Payline::DefaultCombination());
    EXPECT_EQ(payline.LastCombination().ToString(), "Combination of: money_slot money_slot money_slot");
    EXPECT_FALSE(store.Has("payline.lastCombination"));
}

TEST_F(PaylineTest, StoredFormOfTheDefaultCombination) {
    Payline payline;
    payline.SetLastCombination(Payline::DefaultCombination());
    // The whole text is compared because a renamed field would no longer match saves already
    // written.
    EXPECT_EQ(store.Get("payline.lastCombination"),
              R"({"v":{"Left":"money_slot","Middle":"money_slot","Right":"money_slot","TargetCombo":{"Category":0,"IsEvent":false,"Amount":0}}})");
}

TEST_F(PaylineTest, LastCombinationSurvivesARestartQueueDoesNot) {
    const PaylineCombination last({ComboCategories::Raid, false, ComboValues::Two}, {"mask", "bolt", "mask"});
    {
        Payline payline;
        payline.SetLastCombination(last);
        payline.SetQueuedCombination(last);
        payline.SetIsCombinationQueued(true);
        payline.SetHasSetPaylineOnce(true);
    }
    Payline again;
    EXPECT_EQ(again.LastCombination(), last);
    EXPECT_FALSE(again.IsCombinationQueued());
    EXPECT_FALSE(again.HasSetPaylineOnce());
}

TEST_F(PaylineTest, DamagedStoredCombinationStillBuildsTheModel) {
    // Left has the wrong type and the other fields are absent; the result is the complete default,
    // not a mix.
    store.Set("payline.lastCombination", R"({"v":{"Left":7}})");
    Payline payline;
    EXPECT_EQ(payline.LastCombination(), Payline::DefaultCombination());
}

TEST(PaylineCombinationTest, ReelsByIndexIgnoreOtherIndices) {
    PaylineCombination c;
    // Indices -1 and 3 lie outside the three reels, so their texts are dropped on writing and read
    // back as empty.
    for (int32_t i = -1; i <= 3; ++i) c.Set(i, "s" + std::to_string(i));
    EXPECT_EQ(c.ToString(), "Combination of: s0 s1 s2");
    EXPECT_EQ(c.Get(1), "s1");
    EXPECT_EQ(c.Get(3), "");
    EXPECT_EQ(c.Get(-1), "");
}

}  // namespace
