/*
 * Checks the two ways to construct an ExecuteAction, from a category or from a complete
 * combination; both must leave OnlyExecuteAction false.
 */
#include "signals/ExecuteAction.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Controller::TargetCombo;
using Vorn::Signals::ExecuteAction;
using Vorn::Tables::ComboCategories;
using Vorn::Tables::ComboValues;

TEST(ExecuteActionTest, ACategoryBecomesAThreeOfAKindThatIsNoEvent) {
    for (auto category : {ComboCategories::Coin, ComboCategories::Attack, ComboCategories::Raid, ComboCategories::Energy}) {
        const ExecuteAction action(category);
        EXPECT_EQ(action.Combo, (TargetCombo{category, false, ComboValues::Three}));
        EXPECT_FALSE(action.OnlyExecuteAction);
    }
}

TEST(ExecuteActionTest, ACombinationIsCarriedAsItIs) {
    // The flag and the value both differ from the false and Three that a bare category gets, so
    // falling back to those would show.
    const TargetCombo event{ComboCategories::Shield, true, ComboValues::Two};
    const ExecuteAction action(event);
    EXPECT_EQ(action.Combo, event);
    EXPECT_FALSE(action.OnlyExecuteAction);
}

}  // namespace
