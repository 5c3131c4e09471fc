/*
 * Checks the coins paid for a slot combination: a base amount from category, amount and level,
 * multiplied by the current bet. Only coins and bags are expected to pay among the six categories
 * used here, and a product beyond the 32-bit range is capped and logged.
 */
#include "controller/balancing/CoinRewardCalc.h"

#include "controller/SlotTestDoubles.h"
#include "model/Bets.h"
#include "platform/log/Log.h"
#include "tables/CoinRewardVariables.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Controller::TargetCombo;
using Tables::ComboCategories;
using Tables::ComboValues;

class CoinRewardCalcTest : public Testing::StoreFixture {
protected:
    // These variables keep their default values, so the expected amounts below depend on those
    // defaults.
    Tables::CoinRewardVariables variables;
    Model::Bets bets;
    Controller::Balancing::CoinRewardCalc calc{variables, bets};
};

TEST_F(CoinRewardCalcTest, CoinAndBagCombinationsPayTheFormulaTimesTheBet) {
    bets.SetCurrentModificator(3);
    struct Case {
        ComboCategories category;
        ComboValues amount;
        int32_t coins;  // at level 4, before the bet
    };
    const Case cases[] = {
        {ComboCategories::Coin, ComboValues::One, 2000},   {ComboCategories::Coin, ComboValues::Two, 4000},
        {ComboCategories::Coin, ComboValues::Three, 30000}, {ComboCategories::Bag, ComboValues::One, 10000},
        {ComboCategories::Bag, ComboValues::Two, 20000},    {ComboCategories::Bag, ComboValues::Three, 120000},
    };
    // The bet multiplies the finished base amount: three bags at level 4 pay 3 × 120000 = 360000.
    for (const auto& c : cases)
        EXPECT_EQ(calc.CalcCoinReward(4, {c.category, false, c.amount}), 3 * c.coins)
            << Json::EnumName(c.category) << " " << Json::EnumName(c.amount);
}

TEST_F(CoinRewardCalcTest, OtherCategoriesPayNoCoins) {
    // The highest amount is used so that a zero can only come from the category.
    for (auto category : {ComboCategories::Shield, ComboCategories::Attack, ComboCategories::Raid, ComboCategories::Energy})
        EXPECT_EQ(calc.CalcCoinReward(4, {category, false, ComboValues::Three}), 0) << Json::EnumName(category);
}

TEST_F(CoinRewardCalcTest, ProductWithAHugeBetSaturatesWithAWarning) {
    Platform::LogCapture log;
    bets.SetCurrentModificator(1'000'000);
    // 80000 × 1000000 = 80000000000 does not fit 32 bits, so the largest value is paid instead of
    // a wrapped one.
    EXPECT_EQ(calc.CalcCoinReward(0, {ComboCategories::Bag, false, ComboValues::Three}), 2147483647);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Coin reward of 80000 times 1000000 saturates at 2147483647"), 1);
}

}  // namespace
