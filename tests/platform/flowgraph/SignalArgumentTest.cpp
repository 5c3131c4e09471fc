/*
 * Checks a holder for one value of a freely chosen type, which keeps small values inside itself
 * and larger ones on the heap. The tests cover typed access, the empty state, copying, moving and
 * assigning, and the conversion to std::any. Both ways of storing run through the same steps, so a
 * difference between them shows up as a failure.
 */
#include "platform/flowgraph/SignalArgument.h"

#include "vocabulary/TargetCombo.h"

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace {

using Vorn::Controller::TargetCombo;
using Vorn::Platform::FlowGraph::SignalArgument;
using Big = std::array<char, SignalArgument::InlineSize + 1>;  // too large to be held inside

// What the slot machine raises on every spin travels without an allocation.
static_assert(SignalArgument::FitsInline<TargetCombo>);
static_assert(SignalArgument::FitsInline<std::string>);
// One byte over InlineSize is the smallest size that has to go to the heap.
static_assert(!SignalArgument::FitsInline<Big>);

const TargetCombo Raid{Vorn::Tables::ComboCategories::Raid, true, Vorn::Tables::ComboValues::Three};

TEST(SignalArgumentTest, HoldsAValueOfOneTypeOnly) {
    const SignalArgument combo(Raid);
    ASSERT_NE(combo.Get<TargetCombo>(), nullptr);
    EXPECT_EQ(*combo.Get<TargetCombo>(), Raid);
    EXPECT_EQ(combo.Type(), typeid(TargetCombo));
    // Asking for another type gives null; nothing is converted and nothing is thrown.
    EXPECT_EQ(combo.Get<int32_t>(), nullptr);

    const SignalArgument literal("text");
    EXPECT_NE(literal.Get<const char*>(), nullptr) << "decays as std::any does";
    const SignalArgument empty;
    EXPECT_FALSE(empty.HasValue());
    EXPECT_EQ(empty.Type(), typeid(void));
    EXPECT_FALSE(empty.ToAny().has_value());
}

// Inside and on the heap alike: copies are independent, a moved-from argument is empty, an
// assignment replaces the value (and its type).
TEST(SignalArgumentTest, CopiesMovesAndAssignmentsKeepTheValues) {
    // A string this long keeps its text in memory of its own, so a copy that merely duplicated the
    // string object's bytes would share that memory and free it twice.
    const std::string longText(100, 'x');
    const Big big{1, 2, 3, 4, 5, 6, 7, 8};
    for (const SignalArgument& original : {SignalArgument(longText), SignalArgument(big)}) {
        SignalArgument copy(original);
        EXPECT_EQ(copy.Type(), original.Type());
        SignalArgument moved(std::move(copy));
        EXPECT_FALSE(copy.HasValue());  // NOLINT: moved from on purpose
        // Begins as an int32_t, so the copy assignment has to change the held type as well as the
        // value.
        SignalArgument assigned(int32_t{5});
        assigned = moved;
        EXPECT_EQ(assigned.Type(), original.Type());
        // Begins with a value held inside, so for Big the move assignment goes from inline storage
        // to the heap.
        SignalArgument target(Raid);
        target = std::move(assigned);
        EXPECT_EQ(target.Type(), original.Type());
        if (original.Get<std::string>()) {
            EXPECT_EQ(*target.Get<std::string>(), longText);
            // This one was the source of a copy assignment, and its copy was moved on afterwards;
            // neither step may touch its value.
            EXPECT_EQ(*moved.Get<std::string>(), longText);
        } else {
            EXPECT_EQ(*target.Get<Big>(), big);
            EXPECT_EQ(*moved.Get<Big>(), big);
        }
    }
}

TEST(SignalArgumentTest, BecomesAStdAnyForThoseWhoKeepIt) {
    EXPECT_EQ(std::any_cast<TargetCombo>(SignalArgument(Raid).ToAny()), Raid);
    EXPECT_EQ(std::any_cast<Big>(SignalArgument(Big{9}).ToAny())[0], 9);
}

}  // namespace
