/*
 * Checks the rules of the frenzy counter: how it rises and falls, how a new threshold treats what
 * was gathered, which slot combinations count, and what survives a restart. The controller changes
 * a model that keeps some of its fields in the store, and amountChanges counts the signals that
 * the changes fire. Restart() rebuilds both over the same store, so whatever was not saved returns
 * to its starting value.
 */
#include "controller/FrenzyController.h"

#include "controller/SlotTestDoubles.h"
#include "model/Frenzy.h"
#include "platform/signals/SignalHub.h"
#include "signals/FrenzyAmountChanged.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Vorn;
using Controller::FrenzyController;
using Controller::TargetCombo;
using Platform::Signals::SignalHub;
using Tables::ComboCategories;
using Tables::ComboValues;

class FrenzyControllerTest : public Testing::StoreFixture {
protected:
    FrenzyControllerTest() {
        hub.Declare<Signals::FrenzyAmountChanged>(Platform::Signals::Subscribers::Optional);
        _onAmount = hub.Subscribe<Signals::FrenzyAmountChanged>([this] { ++amountChanges; });
        Restart();
    }

    void Restart() {
        // The controller was given the model by reference and must go before emplace replaces it.
        controller.reset();
        frenzy.emplace();
        controller.emplace(hub, *frenzy);
    }

    SignalHub hub;
    std::optional<Model::Frenzy> frenzy;
    std::optional<FrenzyController> controller;
    int amountChanges = 0;

private:
    Platform::Signals::Connection _onAmount;
};

TEST_F(FrenzyControllerTest, NextThresholdKeepsWhatExceededTheOldOne) {
    // The threshold starts at 2, so three gains leave 3 - 2 = 1 over; the old threshold is
    // subtracted, not the new 5.
    for (int i = 0; i < 3; ++i) controller->GainFrenzy();
    controller->FrenzyTriggered();
    amountChanges = 0;

    controller->SetNextThreshold(5, ComboCategories::Raid);
    EXPECT_EQ(frenzy->Amount(), 1);
    EXPECT_EQ(frenzy->Threshold(), 5);
    EXPECT_EQ(frenzy->TrackedCategory(), ComboCategories::Raid);
    EXPECT_FALSE(frenzy->HasFrenzyTriggered());
    EXPECT_EQ(amountChanges, 1);

    controller->SetNextThreshold(3, ComboCategories::Coin);  // 1 − 5 is cut at 0
    EXPECT_EQ(frenzy->Amount(), 0);
}

TEST_F(FrenzyControllerTest, OnlyEventThreeOfAKindsOfTheTrackedCategoryCount) {
    frenzy->SetTrackedCategory(ComboCategories::Shield);
    // Each refused case differs from the first in one field, so all three conditions are tested
    // separately.
    const std::pair<TargetCombo, bool> cases[] = {
        {{ComboCategories::Shield, true, ComboValues::Three}, true},
        {{ComboCategories::Shield, false, ComboValues::Three}, false},
        {{ComboCategories::Shield, true, ComboValues::Two}, false},
        {{ComboCategories::Coin, true, ComboValues::Three}, false},
    };
    for (const auto& [combo, counts] : cases)
        EXPECT_EQ(controller->IsFrenzyCombination(combo), counts)
            << Json::EnumName(combo.Category) << combo.IsEvent << Json::EnumName(combo.Amount);
}

TEST_F(FrenzyControllerTest, LooseFrenzyAtZeroChangesAndFiresNothing) {
    controller->LooseFrenzy();
    EXPECT_EQ(frenzy->Amount(), 0);
    EXPECT_EQ(amountChanges, 0);
    // At zero not even an unchanged 0 is written.
    EXPECT_FALSE(store.Has("frenzy"));
    controller->GainFrenzy();
    controller->LooseFrenzy();
    EXPECT_EQ(frenzy->Amount(), 0);
    EXPECT_EQ(amountChanges, 2);
}

TEST_F(FrenzyControllerTest, ThresholdStartsAtTwoAfterARestartWhileTheCounterStays) {
    controller->SetNextThreshold(10, ComboCategories::Attack);
    for (int i = 0; i < 4; ++i) controller->GainFrenzy();
    EXPECT_FALSE(controller->IsThresholdReached());
    Restart();
    EXPECT_EQ(frenzy->Threshold(), 2);
    EXPECT_EQ(frenzy->Amount(), 4);
    EXPECT_EQ(frenzy->TrackedCategory(), ComboCategories::Attack);
    // The threshold of 10 was not saved, so the same 4 that fell short before now exceeds 2.
    EXPECT_TRUE(controller->IsThresholdReached());
    EXPECT_EQ(store.Get("frenzyTrackedCategory"), R"({"v":3})");
}

TEST_F(FrenzyControllerTest, StoredNumberThatIsNoCategoryReadsAsCoin) {
    // No category has this number, so the model falls back to Coin instead of holding an undefined
    // enum value.
    store.Set("frenzyTrackedCategory", R"({"v":42})");
    Restart();
    EXPECT_EQ(frenzy->TrackedCategory(), ComboCategories::Coin);
}

}  // namespace
