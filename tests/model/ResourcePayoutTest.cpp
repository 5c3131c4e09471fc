/*
 * Fixes the value behaviour of a resource payout: its defaults, its unpacking, its display text
 * and its JSON form.
 */
#include "model/ResourcePayout.h"

#include "platform/json/Record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vorn::Model::GameResources;
using Vorn::Model::ResourcePayout;

TEST(ResourcePayoutTest, NoneAndDefault) {
    EXPECT_EQ(ResourcePayout::None().Resource, GameResources::None);
    EXPECT_EQ(ResourcePayout::None().Payout, 0);
    // A default payout is zero coins, which is not the same value as None().
    EXPECT_EQ(ResourcePayout(), ResourcePayout(GameResources::Coin, 0));
}

TEST(ResourcePayoutTest, DecomposesIntoResourceAndPayout) {
    const auto [resource, payout] = ResourcePayout(GameResources::Shield, 2);
    EXPECT_EQ(resource, GameResources::Shield);
    EXPECT_EQ(payout, 2);
}

TEST(ResourcePayoutTest, TextIsPayoutThenResourceName) {
    struct Case {
        ResourcePayout payout;
        std::string expected;
    };
    // The number 9 matches no enumerator, so ToString falls back to printing it where the name
    // would stand.
    const Case cases[] = {
        {{GameResources::Coin, 500}, "500 Coin"},
        {{GameResources::Energy, -3}, "-3 Energy"},
        {{GameResources::Revenge, 1}, "1 Revenge"},
        {ResourcePayout::None(), "0 None"},
        {{static_cast<GameResources>(9), 5}, "5 9"},  // a damaged value shows its number
    };
    for (const auto& c : cases) EXPECT_EQ(c.payout.ToString(), c.expected);
}

TEST(ResourcePayoutTest, JsonFieldsInOrderWithTheResourceAsNumber) {
    // The resource is saved as its number, here 2 for Energy, so renumbering the enumerators would
    // change the meaning of existing data.
    EXPECT_EQ(Vorn::Json::Dump(ResourcePayout(GameResources::Energy, 25)), R"({"Resource":2,"Payout":25})");
    EXPECT_EQ(Vorn::Json::Value::parse(R"({"Resource":3,"Payout":-7})").get<ResourcePayout>(),
              ResourcePayout(GameResources::Revenge, -7));
}

}  // namespace
