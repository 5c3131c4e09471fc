/*
 * Pins down that the friend map lists ids in the order of their first insertion and can be
 * searched by id.
 */
#include "model/api/FriendMap.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Model::Api::FriendData;

FriendData Entry(const std::string& name, const std::string& id) {
    FriendData data;
    data.FacebookData = {name, id, {}};
    return data;
}
using Vorn::Model::Api::FriendMap;

TEST(FriendMapTest, KeepsTheFirstInsertionOrder) {
    FriendMap friends;
    for (const char* id : {"zed", "amy", "kim"}) friends.InsertOrReplace(id, Entry(id, id));
    // Replacing zed changes its data but neither its first place nor the size of 3.
    friends.InsertOrReplace("zed", Entry("Zed Again", "zed"));
    EXPECT_EQ(friends.Ids(), (std::vector<std::string>{"zed", "amy", "kim"}));
    EXPECT_EQ(friends.Find("zed")->FacebookData.name, "Zed Again");
    EXPECT_EQ(friends.Find("bob"), nullptr);
    EXPECT_EQ(friends.Size(), 3u);
}

}  // namespace
