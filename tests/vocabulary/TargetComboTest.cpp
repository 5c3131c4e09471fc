/*
 * Pins the JSON text of a target combination, including field order and enum numbers, and its
 * equality.
 */
#include "vocabulary/TargetCombo.h"

#include "platform/json/Record.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Controller::TargetCombo;
using Vorn::Tables::ComboCategories;
using Vorn::Tables::ComboValues;

// The last combination is persisted with its target inside; this is that stored form.
TEST(TargetComboTest, StoredFormKeepsFieldOrderAndWritesEnumsAsNumbers) {
    EXPECT_EQ(Vorn::Json::Dump(TargetCombo{}), R"({"Category":0,"IsEvent":false,"Amount":0})");
    // Raid is written as 4 and Three as 2, so renumbering either enum would change what already
    // stored text means.
    EXPECT_EQ(Vorn::Json::Dump(TargetCombo{ComboCategories::Raid, true, ComboValues::Three}),
              R"({"Category":4,"IsEvent":true,"Amount":2})");
}

TEST(TargetComboTest, EqualityComparesEveryField) {
    const TargetCombo base{ComboCategories::Attack, false, ComboValues::Two};
    EXPECT_EQ(base, (TargetCombo{ComboCategories::Attack, false, ComboValues::Two}));
    // Each unequal case differs from the base in one field, so a comparison that skipped a field
    // would fail here.
    EXPECT_NE(base, (TargetCombo{ComboCategories::Raid, false, ComboValues::Two}));
    EXPECT_NE(base, (TargetCombo{ComboCategories::Attack, true, ComboValues::Two}));
    EXPECT_NE(base, (TargetCombo{ComboCategories::Attack, false, ComboValues::Three}));
}

}  // namespace
