/*
 * Checks the helpers for the last index, the last item and the minimum of a collection, over
 * vectors, arrays and linked lists alike. The emphasis is on empty input, where each helper has
 * its own answer: -1, a default value or an empty optional.
 */
#include "utility/ListExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vorn::Utility::Collections::ListExtensions;

TEST(ListExtensionsTest, LastIndexIsCountMinusOne) {
    EXPECT_EQ(ListExtensions::LastIndex(std::vector<int>{}), -1);
    EXPECT_EQ(ListExtensions::LastIndex(std::vector<int>{7}), 0);
    EXPECT_EQ(ListExtensions::LastIndex(std::array<float, 5>{}), 4);
    EXPECT_EQ(ListExtensions::LastIndex(std::list<std::string>{"a", "b", "c"}), 2);
}

TEST(ListExtensionsTest, LastItemOrTheDefaultOfAnEmptyList) {
    EXPECT_EQ(ListExtensions::LastItem(std::vector<int>{1, 2, 3}), 3);
    EXPECT_EQ(ListExtensions::LastItem(std::list<std::string>{"a", "b"}), "b");

    // An empty list yields the element type's default: 0, an empty string or a null pointer. For
    // ints the caller can't tell this from a real last item of 0.
    EXPECT_EQ(ListExtensions::LastItem(std::vector<int>{}), 0);
    EXPECT_EQ(ListExtensions::LastItem(std::vector<std::string>{}), "");
    EXPECT_EQ(ListExtensions::LastItem(std::vector<std::shared_ptr<int>>{}), nullptr);
}

struct Symbol {
    int Id;
    float Distance;
};

// Ids 2 and 3 tie at 1.0, and the earlier one must win, so a later equal value may not replace the
// minimum found so far.
TEST(ListExtensionsTest, FindMinTakesTheFirstOfEqualMinimums) {
    const std::vector<Symbol> symbols{{1, 3.0f}, {2, 1.0f}, {3, 1.0f}};
    const auto found = ListExtensions::FindMin(symbols, [](const Symbol& s) { return s.Distance; });
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Id, 2);
}

TEST(ListExtensionsTest, FindMinOverPointersAndSingleElements) {
    Symbol far{1, 8.0f}, near{2, -2.0f};  // a negative value is smaller, not farther
    const std::vector<const Symbol*> symbols{&far, &near};
    // With pointer elements the result holds the pointer itself, so identity is compared here, not
    // the contents.
    EXPECT_EQ(ListExtensions::FindMin(symbols, [](const Symbol* s) { return s->Distance; }), &near);

    const std::vector<Symbol> single{{9, 100.0f}};
    EXPECT_EQ(ListExtensions::FindMin(single, [](const Symbol& s) { return s.Distance; })->Id, 9);
}

TEST(ListExtensionsTest, FindMinOfAnEmptyListIsNone) {
    const std::vector<Symbol> none;
    EXPECT_FALSE(ListExtensions::FindMin(none, [](const Symbol& s) { return s.Distance; }).has_value());
}

}  // namespace
