#include "server/support/ServiceFixture.h"

#include <gtest/gtest.h>

namespace Vorn::Server {
namespace {

using Json = nlohmann::json;

// Gives each test four users, with Ann (10001) a friend of Ben (10002) and of Cid (10003). Cid
// does not have the app and Dee (10004) knows nobody, and the friend counts in the tests rest on
// both facts.
class SocialGraphTest : public Testing::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        StartService();
        // The friendships are built with Json::array because nlohmann reads a braced list of pairs
        // that start with a string as an object: {{"10001", "10002"}} would become {"10001":
        // "10002"}.
        auto seeded = SendJson("POST", "test/seed",
                           {{"users",
                             {{{"id", "10001"}, {"name", "Ann Lee"}, {"picture", "https://p.invalid/1"}},
                              {{"id", "10002"}, {"name", "Ben Ray"}, {"picture", "https://p.invalid/2"}},
                              {{"id", "10003"}, {"name", "Cid Orr"}, {"picture", "https://p.invalid/3"}, {"hasApp", false}},
                              {{"id", "10004"}, {"name", "Dee Fox"}, {"picture", "https://p.invalid/4"}}}},
                            {"friendships", Json::array({Json::array({"10001", "10002"}), Json::array({"10003", "10001"})})}});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on half a
        // graph. The logins come after the seeding because an unknown user cannot log in.
        ASSERT_EQ(seeded.status, 204) << seeded.body;
        ann = GraphLogin("10001");
        ben = GraphLogin("10002");
    }
    // Calls the graph as the owner of the token. The session argument stays empty, as these paths
    // know the caller by the Authorization header, and a null body is sent as no body at all
    // rather than as the text "null".
    Testing::HttpAnswer As(const std::string& token, const std::string& method, const std::string& path, const Json& body = nullptr) {
        return Send(method, path, body.is_null() ? "" : body.dump(), "", {{"Authorization", "Bearer " + token}});
    }

    // Access tokens of users 10001 and 10002, not their ids.
    std::string ann;
    std::string ben;
};

TEST_P(SocialGraphTest, TokensAreIssuedForKnownUsersAndInspected) {
    // A well-formed id that nobody has is 404, while a body without the userId field is 400.
    EXPECT_EQ(SendJson("POST", "graph/login", {{"userId", "nobody"}}).status, 404);
    EXPECT_EQ(SendJson("POST", "graph/login", {{"user", "10001"}}).status, 400);
    auto info = SendJson("POST", "graph/debug_token", {{"input_token", ann}}).Json()["data"];
    EXPECT_EQ(info["is_valid"], true);
    EXPECT_EQ(info["user_id"], "10001");
    EXPECT_EQ(info["app_id"], Settings().facebookAppId);
    // The whole object is compared, so the answer for an unknown token may hold nothing besides
    // is_valid.
    EXPECT_EQ(SendJson("POST", "graph/debug_token", {{"input_token", "forged"}}).Json()["data"],
              (Json{{"is_valid", false}}));
    // The clock counts milliseconds and the setting seconds. One second past the token's life,
    // both the inspection and the use of it must refuse.
    now += (Settings().graphTokenSeconds + 1) * 1000;
    EXPECT_EQ(SendJson("POST", "graph/debug_token", {{"input_token", ann}}).Json()["data"]["is_valid"], false);
    EXPECT_EQ(As(ann, "GET", "graph/me").status, 401);
}

TEST_P(SocialGraphTest, IdsTheGameCannotUseAreRefusedNamingTheRule) {
    const std::string rule = "user ids are 1 to 128 letters, digits and \"_\"";
    // 129 letters are one more than the rule allows. The vector's type is spelled out because a
    // braced list that mixes literals and std::string has no common type to deduce.
    for (const std::string& id : std::vector<std::string>{"u-kai", "a b", "x/y", "%41", "me.", "é", std::string(129, 'a'), ""}) {
        SCOPED_TRACE(id);
        auto user = SendJson("POST", "test/seed", {{"users", {{{"id", id}, {"name", "Kai"}}}}});
        EXPECT_EQ(user.status, 400);
        EXPECT_EQ(user.Json()["error"], rule);
        // The other half of the pair is a known user, so only the bad id can be the reason for the
        // refusal.
        auto friendship = SendJson("POST", "test/seed", {{"friendships", Json::array({Json::array({"10001", id})})}});
        EXPECT_EQ(friendship.status, 400);
        EXPECT_EQ(friendship.Json()["error"], rule);
        auto login = SendJson("POST", "graph/login", {{"userId", id}});
        // 400 and not the 404 of an unknown user: the form of the id is checked before anyone is
        // looked up.
        EXPECT_EQ(login.status, 400);
        EXPECT_EQ(login.Json()["error"], rule);
    }
    // A refused seed leaves nothing behind: Ann's friends are as they were.
    EXPECT_EQ(As(ann, "GET", "graph/me/friends").Json()["data"].size(), 1u);
    // The edges of the rule are taken.
    auto edge = SendJson("POST", "test/seed", {{"users", {{{"id", "Kai_9"}}, {{"id", std::string(128, 'z')}}}}});
    // Covers a capital, a digit and "_" as well as the full length of 128. Neither user has a
    // name, so a seed may leave it out.
    EXPECT_EQ(edge.status, 204) << edge.body;
    EXPECT_EQ(SendJson("POST", "graph/login", {{"userId", "Kai_9"}}).status, 200);
}

TEST_P(SocialGraphTest, ProfileFriendsAndPictures) {
    EXPECT_EQ(As(ann, "GET", "graph/me").Json(), (Json{{"id", "10001"}, {"name", "Ann Lee"}}));
    // A slash at the end of the path changes nothing.
    EXPECT_EQ(As(ann, "GET", "graph/me/").Json(), (Json{{"id", "10001"}, {"name", "Ann Lee"}}));
    EXPECT_EQ(As("forged", "GET", "graph/me").status, 401);
    EXPECT_EQ(Send("GET", "graph/me").status, 401);
    // Friends who have the app only.
    EXPECT_EQ(As(ann, "GET", "graph/me/friends").Json(), (Json{{"data", {{{"id", "10002"}, {"name", "Ben Ray"}}}}}));
    // The seed named the pair once, as Ann and Ben, and Ben's side has it as well.
    EXPECT_EQ(As(ben, "GET", "graph/me/friends").Json()["data"].size(), 1u);
    EXPECT_EQ(As(ann, "GET", "graph/me/picture").Json()["data"]["url"], "https://p.invalid/1");
    EXPECT_EQ(As(ann, "GET", "graph/10002/picture").Json()["data"]["url"], "https://p.invalid/2");
    EXPECT_EQ(As(ann, "GET", "graph/99/picture").status, 404);
}

// The platform's login page: it lists who can log in, makes a new person, and keeps whom they know
// (mutual, known users only, nothing kept when one is unknown).
TEST_P(SocialGraphTest, TheLoginPageListsMakesAndBefriendsUsers) {
    const auto listed = Send("GET", "graph/users").Json()["data"];
    // Cid is listed although he lacks the app; only the friend lists leave him out.
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0], (Json{{"id", "10001"}, {"name", "Ann Lee"}}));
    EXPECT_EQ(listed[3]["id"], "10004");

    // Names of 0 and 65 characters, a missing name and one that is a number.
    for (const Json& bad : {Json{{"name", ""}}, Json{{"name", std::string(65, 'x')}}, Json{{"nom", "Eve"}}, Json{{"name", 5}}})
        EXPECT_EQ(SendJson("POST", "graph/users", bad).status, 400) << bad.dump();
    const auto made = SendJson("POST", "graph/users", {{"name", "Eve Nash"}});
    ASSERT_EQ(made.status, 200) << made.body;
    const std::string eve = made.Json()["id"];
    EXPECT_EQ(made.Json()["name"], "Eve Nash");
    EXPECT_EQ(Send("GET", "graph/users").Json()["data"].size(), 5u);

    // One known and one unknown friend in the same call: the unknown one refuses all of it.
    EXPECT_EQ(SendJson("POST", "graph/users/" + eve + "/friends", {{"friends", {"10004", "nobody"}}}).status, 404);
    EXPECT_EQ(SendJson("POST", "graph/users/nobody/friends", {{"friends", {"10004"}}}).status, 404);
    EXPECT_EQ(SendJson("POST", "graph/users/" + eve + "/friends", {{"friends", "10004"}}).status, 400);
    // Naming herself does no harm: of the three ids, two become friends. They come back with 10001
    // first, although 10004 was sent first.
    auto added = SendJson("POST", "graph/users/" + eve + "/friends", {{"friends", {"10004", "10001", eve}}});
    ASSERT_EQ(added.status, 200) << added.body;
    const std::string token = GraphLogin(eve);
    auto friends = As(token, "GET", "graph/me/friends").Json()["data"];
    ASSERT_EQ(friends.size(), 2u) << friends.dump();
    EXPECT_EQ(friends[0]["id"], "10001");
    EXPECT_EQ(friends[1]["id"], "10004");
    // Mutual: Ann's list has Eve now, and the refused call above added nobody.
    EXPECT_EQ(As(ann, "GET", "graph/me/friends").Json()["data"].size(), 2u);
    // Dee had no friends before, so the one counted here is Eve.
    EXPECT_EQ(As(GraphLogin("10004"), "GET", "graph/me/friends").Json()["data"].size(), 1u);
}

TEST_P(SocialGraphTest, AppRequestsReachTheirRecipients) {
    // One call to two recipients makes a request for each. Ben's copy below names him alone in
    // "to", whereas the answer to the sender lists both.
    auto created = As(ann, "POST", "graph/me/apprequests", {{"to", {"10002", "10004"}}, {"message", "Bribe"}, {"data", "{\"k\":1}"}});
    ASSERT_EQ(created.status, 200) << created.body;
    EXPECT_EQ(created.Json()["to"], (Json{"10002", "10004"}));
    auto listed = As(ben, "GET", "graph/me/apprequests").Json()["data"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["from"], (Json{{"id", "10001"}, {"name", "Ann Lee"}}));
    EXPECT_EQ(listed[0]["to"], (Json{{"id", "10002"}, {"name", "Ben Ray"}}));
    EXPECT_EQ(listed[0]["data"], "{\"k\":1}");
    EXPECT_EQ(listed[0]["message"], "Bribe");
    EXPECT_EQ(listed[0]["application"]["id"], Settings().facebookAppId);
    EXPECT_EQ(listed[0]["created_time"].get<std::string>().size(), 24u);
    // The sender's own list shows what was sent to her, not what she sent.
    EXPECT_TRUE(As(ann, "GET", "graph/me/apprequests").Json()["data"].empty());

    const std::string id = listed[0]["id"];
    EXPECT_EQ(As(ann, "DELETE", "graph/apprequests/" + id).status, 403);  // only the recipient
    // The order matters: the sender's attempt must come while the request still exists to get 403.
    // After the recipient's delete the same id is 404, as is one that is not a number.
    EXPECT_EQ(As(ben, "DELETE", "graph/apprequests/" + id).status, 200);
    EXPECT_EQ(As(ben, "DELETE", "graph/apprequests/" + id).status, 404);
    EXPECT_EQ(As(ben, "DELETE", "graph/apprequests/x1").status, 404);
    EXPECT_TRUE(As(ben, "GET", "graph/me/apprequests").Json()["data"].empty());

    EXPECT_EQ(As(ann, "POST", "graph/me/apprequests", {{"to", {"nobody"}}}).status, 404);
    // An empty list has to be written as Json::array(), since empty braces would make a null.
    EXPECT_EQ(As(ann, "POST", "graph/me/apprequests", {{"to", Json::array()}}).status, 400);
    EXPECT_EQ(As(ann, "POST", "graph/me/apprequests", {{"to", "10002"}}).status, 400);
    EXPECT_EQ(As(ben, "GET", "graph/me/apprequests").Json()["data"].size(), 0u);  // nothing of a refused batch
}

TEST_P(SocialGraphTest, PostsCountReactionsOncePerUser) {
    auto created = As(ann, "POST", "graph/me/feed", {{"link", "https://game.invalid/e"}, {"title", "Join"}, {"description", "d"}});
    ASSERT_EQ(created.status, 200);
    const std::string id = created.Json()["id"];
    EXPECT_EQ(As(ben, "POST", "graph/posts/" + id + "/reactions").status, 200);
    EXPECT_EQ(As(ben, "POST", "graph/posts/" + id + "/reactions").status, 200);
    EXPECT_EQ(As(ann, "POST", "graph/posts/" + id + "/reactions").status, 200);
    // The graph gives post ids as strings and the seed takes them as numbers, hence the
    // conversion. Seeded reactions are added to those of real users.
    ASSERT_EQ(SendJson("POST", "test/seed", {{"reactions", {{{"postId", std::stoll(id)}, {"count", 40}}}}}).status, 204);
    auto post = As(ben, "GET", "graph/posts/" + id).Json();
    // 40 seeded, 1 from Ann and 1 from Ben, whose second reaction was answered 200 but not
    // counted: 42.
    EXPECT_EQ(post["reactions"]["summary"]["total_count"], 42);
    EXPECT_EQ(post["from"]["id"], "10001");
    EXPECT_EQ(post["link"], "https://game.invalid/e");
    EXPECT_EQ(As(ben, "GET", "graph/posts/999").status, 404);
    EXPECT_EQ(As(ben, "POST", "graph/posts/999/reactions").status, 404);
    EXPECT_EQ(As(ann, "POST", "graph/me/feed", {{"title", "no link"}}).status, 400);
}

TEST_P(SocialGraphTest, SeedingRefusesFriendshipsWithUnknownUsers) {
    // An unknown user in a pair is 404, whereas a user without an id or a pair with one member is
    // a malformed body and gets 400.
    EXPECT_EQ(SendJson("POST", "test/seed", {{"friendships", Json::array({Json::array({"10001", "ghost"})})}}).status, 404);
    EXPECT_EQ(SendJson("POST", "test/seed", {{"users", {{{"name", "no id"}}}}}).status, 400);
    EXPECT_EQ(SendJson("POST", "test/seed", {{"friendships", Json::array({Json::array({"10001"})})}}).status, 400);
}

VORN_SERVICE_TEST_SUITE(SocialGraphTest);

}  // namespace
}  // namespace Vorn::Server
