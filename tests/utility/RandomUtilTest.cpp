/*
 * Checks random choice from collections and enumerations, and the seeding behind it. The tests
 * share one static generator, so a seed set in one test carries over into whatever runs later in
 * the same process. Coverage is checked by drawing many times and collecting the results in a set.
 */
#include "utility/RandomUtil.h"

#include "tables/ComboCategories.h"

#include <gtest/gtest.h>

#include <array>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace {

using Vorn::Tables::ComboCategories;
using Vorn::Utility::Random::RandomUtil;

TEST(RandomUtilTest, EmptyCollectionGivesNoItemAndIndexMinusOne) {
    // Starts at a value that is neither -1 nor valid, to prove that the call overwrites it.
    int32_t index = 5;
    EXPECT_FALSE(RandomUtil::ChooseRandomItem(std::vector<std::string>{}, index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(RandomUtil::RandomIndex(0), -1);
}

TEST(RandomUtilTest, ItemsOfArraysAndListsWithTheirIndex) {
    RandomUtil::Seed(11);
    const std::array<std::string, 3> array{"a", "b", "c"};
    const std::list<int> list{10, 20, 30, 40};
    std::set<std::string> fromArray;
    std::set<int> fromList;
    for (int i = 0; i < 200; ++i) {
        int32_t index = -1;
        const auto item = RandomUtil::ChooseRandomItem(array, index);
        // The item is dereferenced next, so an empty result has to end the test here.
        ASSERT_TRUE(item);
        EXPECT_EQ(*item, array[static_cast<size_t>(index)]);
        fromArray.insert(*item);
        fromList.insert(*RandomUtil::ChooseRandomItem(list));
    }
    EXPECT_EQ(fromArray.size(), 3u);
    EXPECT_EQ(fromList.size(), 4u);
}

TEST(RandomUtilTest, EnumerationChoiceCoversEveryDeclaredValue) {
    std::set<ComboCategories> seen;
    // No seed is set here. With six equally likely values, the chance that 300 draws miss one is
    // about 10^-23.
    for (int i = 0; i < 300; ++i) seen.insert(RandomUtil::ChooseRandomItem<ComboCategories>());
    EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomUtilTest, SeedRestartsTheSharedSequence) {
    RandomUtil::Seed(99);
    std::vector<int32_t> first;
    for (int i = 0; i < 10; ++i) first.push_back(RandomUtil::Range(0, 1000));
    RandomUtil::Seed(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(RandomUtil::Range(0, 1000), first[static_cast<size_t>(i)]);
}

}  // namespace
