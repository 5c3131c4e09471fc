/*
 * Checks the game's user/ operations through HTTP: accounts and sessions, saves, account linking,
 * friends, lookups, inbox messages and pushes. SetUp starts the service with the fixture's
 * settings, and a test that needs others stops it, changes them and starts it again. Most tests
 * register players, or link them to seeded graph users, act with their session tokens and compare
 * the status and what a later read returns. Time passes only when a test moves the fixture's
 * clock, which is how limits and idle times are crossed without waiting. Two tests at the end send
 * requests from many threads at once.
 */
#include "server/support/ServiceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>

namespace Vorn::Server {
namespace {

using Json = nlohmann::json;
using Testing::TestPlayer;

// Adds helpers for logins, inboxes and messages between friends. The service is already running
// when a test body begins, so changed settings need StopService before and StartService after
// them.
class UserOperationsTest : public Testing::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        StartService();
    }
    // Checks the status and returns the body whatever the status was, so a caller that expects a
    // refusal can ignore the result. A wrong status is reported without ending the test.
    Json Login(const TestPlayer& player, int version, int expectedStatus = 200) {
        auto answer = SendJson("POST", "user/login",
                               {{"uid", player.uid}, {"secret", player.secret}, {"clientVersion", version}});
        EXPECT_EQ(answer.status, expectedStatus) << answer.body;
        return answer.Json();
    }
    // Reads the player's own inbox, newest message first, so index 0 has the highest seqId.
    Json Inbox(const TestPlayer& player) {
        auto answer = Send("GET", "user/get", "", player.session);
        EXPECT_EQ(answer.status, 200);
        return answer.Json()["inbox"];
    }
    // alice and carol, each a friend of bob's, on a service restarted with that inbox cap.
    struct Senders {
        TestPlayer alice, bob, carol;
    };
    // The restart applies every setting changed so far, not just the cap, so a test sets its other
    // limits before calling this. Alice and Carol are not friends of each other.
    Senders SendersToBob(int64_t inboxCap) {
        StopService();
        Settings().inboxCap = inboxCap;
        StartService();
        Senders players{LinkedPlayer("alice"), LinkedPlayer("bob"), LinkedPlayer("carol")};
        MakeFriends("alice", "bob");
        MakeFriends("carol", "bob");
        return players;
    }
    // The payload travels as a string that holds JSON, not as a nested object, so it is dumped
    // once here and the body around it once more.
    int Post(const TestPlayer& from, const std::string& to, const Json& payload) {
        return SendJson("POST", "user/inbox/" + to, {{"payload", payload.dump()}}, from.session).status;
    }
};

TEST_P(UserOperationsTest, RegisterMakesAnAccountWithoutDocuments) {
    auto answer = Send("GET", "user/register", "", "some-session-that-is-ignored");
    ASSERT_EQ(answer.status, 200);
    auto json = answer.Json();
    ASSERT_EQ(json.size(), 3u);
    EXPECT_EQ(json.value("secret", "").size(), 64u);  // 256 bits, hex
    EXPECT_EQ(json.value("sessionToken", "").size(), 64u);
    EXPECT_FALSE(json.value("uid", "").empty());
    EXPECT_EQ(answer.body.find(' '), std::string::npos);  // compact

    auto data = Send("GET", "user/get", "", json["sessionToken"]);
    ASSERT_EQ(data.status, 200);
    // Compared as text, which fixes the order of the members and shows that documents not saved
    // yet are empty strings rather than null or missing.
    EXPECT_EQ(data.body, R"({"privateData":"","publicData":"","inbox":[]})");

    auto other = Register();
    EXPECT_NE(other.uid, json["uid"]);
    EXPECT_NE(other.secret, json["secret"]);
}

TEST_P(UserOperationsTest, RegisterIsRateLimitedPerAddress) {
    StopService();
    Settings().registerPerMinute = 3;
    StartService();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Send("GET", "user/register").status, 200);
    EXPECT_EQ(Send("GET", "user/register").status, 429);
    // 61 s on the fixture's clock, just longer than the minute that the limit counts over.
    now += 61 * 1000;
    EXPECT_EQ(Send("GET", "user/register").status, 200);

    // 0 turns the limit off (a balancer in front limits by the player's address).
    StopService();
    Settings().registerPerMinute = 0;
    StartService();
    // Five in a row are more than the earlier limit of 3 allowed.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Send("GET", "user/register").status, 200);
}

TEST_P(UserOperationsTest, LoginChecksTheSecretAndTheVersion) {
    auto player = Register();
    auto json = Login(player, 10);
    // The token differs with each login, so it is copied from the answer into the expected value.
    // The comparison then fixes everything else, including that there are no further members.
    EXPECT_EQ(json, (Json{{"sessionToken", json["sessionToken"]}, {"forceUpdate", false}}));
    const std::string second = json["sessionToken"];
    EXPECT_NE(second, player.session);
    // A new login revokes no session.
    EXPECT_EQ(Send("GET", "user/get", "", player.session).status, 200);
    EXPECT_EQ(Send("GET", "user/get", "", second).status, 200);

    auto wrong = player;
    // Changes one character to another that is surely different, so the secret keeps its length
    // and form and only its value is wrong.
    wrong.secret[0] = wrong.secret[0] == 'a' ? 'b' : 'a';
    Login(wrong, 10, 401);
    wrong = player;
    wrong.uid = "no-such-uid";
    // An unknown uid gets the same 401 as a wrong secret, so the answer does not tell which of the
    // two it was.
    Login(wrong, 10, 401);

    // The minimum itself is still accepted: version 10 is below 11 and is told to update without
    // getting a session, while 11 logs in.
    ASSERT_EQ(SendJson("PUT", "test/min-client-version", {{"minClientVersion", 11}}).status, 204);
    json = Login(player, 10);
    EXPECT_EQ(json, (Json{{"sessionToken", ""}, {"forceUpdate", true}}));
    // The default is true so that an answer without the field fails the check instead of passing
    // it.
    EXPECT_FALSE(Login(player, 11).value("forceUpdate", true));
}

TEST_P(UserOperationsTest, LoginIgnoresTheSessionHeader) {
    auto player = Register();
    auto answer = Send("POST", "user/login",
                       Json{{"uid", player.uid}, {"secret", player.secret}, {"clientVersion", 1}}.dump(), "bogus");
    // The login proves itself by uid and secret, so a session header that would be 401 elsewhere
    // does not matter here.
    EXPECT_EQ(answer.status, 200);
}

TEST_P(UserOperationsTest, LoginRefusesBadBodies) {
    auto player = Register();
    // Empty, not an object, a missing field, wrong types, a fraction and a number beyond 32 bits.
    // No account has the uid "x", so 400 instead of 401 also shows that the form is checked before
    // the account.
    const std::vector<std::string> bodies = {
        "",
        "[]",
        R"({"uid":"x","secret":"y"})",
        R"({"uid":1,"secret":"y","clientVersion":1})",
        R"({"uid":"x","secret":"y","clientVersion":"1"})",
        R"({"uid":"x","secret":"y","clientVersion":1.5})",
        R"({"uid":"x","secret":"y","clientVersion":99999999999})",
    };
    for (const auto& body : bodies) EXPECT_EQ(Send("POST", "user/login", body).status, 400) << body;
}

TEST_P(UserOperationsTest, SessionsAreNeededAndExpireWhenIdle) {
    auto player = Register();
    // A missing, an unknown and an overlong token are all refused with the same status.
    for (const std::string& session : std::vector<std::string>{"", "unknown", std::string(1000, 'x')}) {
        EXPECT_EQ(Send("GET", "user/get", "", session).status, 401) << session.size();
    }
    const std::vector<std::pair<std::string, std::string>> operations = {
        {"GET", "user/get"},           {"PUT", "user/get"},     {"PUT", "user/fb"},
        {"POST", "user/fblogin"},      {"PUT", "user/friends"}, {"GET", "user/lookup/x"},
        {"POST", "user/inbox/x"},      {"DELETE", "user/inbox"}, {"PUT", "user/push"},
        {"POST", "user/push/x"},       {"POST", "user/payment"},
    };
    // "{}" lacks the fields that most of these operations need, so 401 rather than 400 shows that
    // the session is checked first.
    for (const auto& [method, path] : operations) EXPECT_EQ(Send(method, path, "{}").status, 401) << method << path;

    // Use within the idle time keeps a session alive; a longer pause ends it.
    now += (Settings().sessionIdleSeconds - 10) * 1000;
    EXPECT_EQ(Send("GET", "user/get", "", player.session).status, 200);
    now += (Settings().sessionIdleSeconds - 10) * 1000;
    // The two pauses together are longer than the idle time, so the session lives only because the
    // read between them renewed it.
    EXPECT_EQ(Send("GET", "user/get", "", player.session).status, 200);
    now += (Settings().sessionIdleSeconds + 1) * 1000;
    EXPECT_EQ(Send("GET", "user/get", "", player.session).status, 401);
    EXPECT_EQ(Save(player, 1, "{}"), 401);
    // Logging in needs no live session, so the account is still reachable after its session ended.
    EXPECT_EQ(Login(player, 1).value("forceUpdate", true), false);
}

// Idle times below the minute that a session's last use was once written at: a session in
// constant use lives on, one left alone for longer than the idle time ends. So for a player who
// only saves, whose saves mostly take a shorter way that writes no last use.
TEST_P(UserOperationsTest, ShortIdleTimesKeepASessionInUseAlive) {
    for (const int64_t idleSeconds : {1, 2, 45}) {
        StopService();
        Settings().sessionIdleSeconds = idleSeconds;
        StartService();
        auto reader = Register();
        auto saver = Register();
        int revision = 0;
        // Used at 80 % of the idle time, again and again: longer in all than a minute.
        const int64_t step = idleSeconds * 800;
        for (int64_t used = 0; used < 70'000 + 3 * step; used += step) {
            now += step;
            ASSERT_EQ(Send("GET", "user/get", "", reader.session).status, 200) << idleSeconds << " s idle, at " << used;
            // The saver's session is used by saves alone, and the revision rises each time because
            // an equal or lower one could be refused with 409 for a reason unrelated to the
            // session.
            ASSERT_EQ(Save(saver, ++revision, "{}"), 204) << idleSeconds << " s idle, at " << used;
        }
        // One millisecond past the idle time is already too long.
        now += idleSeconds * 1000 + 1;
        EXPECT_EQ(Send("GET", "user/get", "", reader.session).status, 401) << idleSeconds;
        EXPECT_EQ(Save(saver, ++revision, "{}"), 401) << idleSeconds;
    }
}

// An account keeps at most the set number of live sessions: each login beyond revokes the
// oldest, and other accounts' sessions stay.
TEST_P(UserOperationsTest, LoginsBeyondTheCapRevokeTheOldestSessions) {
    StopService();
    Settings().sessionsPerAccount = 3;
    StartService();
    auto other = Register();
    auto player = Register();
    std::vector<std::string> sessions = {player.session};
    for (int i = 0; i < 4; ++i) {
        // Gives each session its own time, so that there is no doubt which one is the oldest.
        now += 1000;
        sessions.push_back(Login(player, 1).value("sessionToken", ""));
    }
    // Made in this order: the register's, then four logins; the newest three live.
    for (size_t i = 0; i < sessions.size(); ++i) {
        // Five sessions under a cap of 3: indexes 0 and 1 were revoked by the third and fourth
        // login, and 2 to 4 live.
        EXPECT_EQ(Send("GET", "user/get", "", sessions[i]).status, i < 2 ? 401 : 200) << "session " << i;
    }
    EXPECT_EQ(Send("GET", "user/get", "", other.session).status, 200);
}

TEST_P(UserOperationsTest, SavesFollowTheRevisionRule) {
    auto player = Register();
    EXPECT_EQ(Save(player, 1, R"({"Level":1})"), 204);
    EXPECT_EQ(Save(player, 1, R"({"Level":1})"), 204);  // the same save again: stored already
    EXPECT_EQ(Save(player, 1, R"({"Level":2})"), 409);  // equal revision, other documents: stale
    EXPECT_EQ(Save(player, 0, R"({"Level":3})"), 409);
    // Revisions may skip numbers: 5 follows 1, as only being higher counts.
    EXPECT_EQ(Save(player, 5, R"({"Level":5})"), 204);
    EXPECT_EQ(Save(player, 4, R"({"Level":4})"), 409);
    EXPECT_EQ(Save(player, 1, R"({"Level":1})"), 409);  // an older save again: stale
    auto json = Send("GET", "user/get", "", player.session).Json();
    EXPECT_EQ(json["publicData"], R"({"Level":5})");
    EXPECT_EQ(Json::parse(json["privateData"].get<std::string>())["Revision"], 5);
}

TEST_P(UserOperationsTest, SavesRefuseBadDocumentsAndKeepTheStoredOnes) {
    auto player = Register();
    ASSERT_EQ(Save(player, 1, R"({"kept":true})"), 204);
    // 64 KiB of filler. With the 8 characters around it in the last case the public document has
    // 65,544 bytes, and it gets 413 where the malformed ones get 400.
    const std::string big(64 * 1024, 'x');
    // Apart from the cases whose own revision is the mistake, the bodies carry revision 2, higher
    // than the stored 1. So it is the form of the document and not a stale revision (409) that
    // refuses them.
    const std::vector<std::pair<Json, int>> cases = {
        {Json{{"privateData", R"({"Revision":2})"}}, 400},
        {Json{{"privateData", R"({"Revision":2})"}, {"publicData", 7}}, 400},
        {Json{{"privateData", "not json"}, {"publicData", "{}"}}, 400},
        {Json{{"privateData", R"({"Revision":2})"}, {"publicData", "[1]"}}, 400},
        {Json{{"privateData", "{}"}, {"publicData", "{}"}}, 400},
        {Json{{"privateData", R"({"Revision":"2"})"}, {"publicData", "{}"}}, 400},
        {Json{{"privateData", R"({"Revision":2.5})"}, {"publicData", "{}"}}, 400},
        {Json{{"privateData", R"({"Revision":2,"Revision":3})"}, {"publicData", "{}"}}, 400},
        {Json{{"privateData", R"({"Revision":2})"}, {"publicData", R"({"a":")" + big + R"("})"}}, 413},
    };
    for (const auto& [body, status] : cases) {
        // The message shows the first 100 characters only, since one body holds the 64 KiB filler.
        EXPECT_EQ(SendJson("PUT", "user/get", body, player.session).status, status) << body.dump().substr(0, 100);
    }
    auto json = Send("GET", "user/get", "", player.session).Json();
    // The document saved first is still there after all the refusals.
    EXPECT_EQ(json["publicData"], R"({"kept":true})");
}

TEST_P(UserOperationsTest, FacebookIdLinksOnlyWithAValidTokenAndOnce) {
    SeedGraph({"fb1", "fb2"});
    auto player = Register();
    const std::string token1 = GraphLogin("fb1");
    const std::string token2 = GraphLogin("fb2");
    // Tries to link the player to the id and gives the status alone, so that the cases below
    // differ only in who, which id and whose token.
    auto link = [&](const TestPlayer& p, const std::string& id, const std::string& token) {
        return SendJson("PUT", "user/fb", {{"fbId", id}, {"fbToken", token}}, p.session).status;
    };
    EXPECT_EQ(SendJson("PUT", "user/fb", {{"fbId", "fb1"}}, player.session).status, 400);
    EXPECT_EQ(link(player, "fb1", token2), 403);  // another user's token
    EXPECT_EQ(link(player, "fb1", "forged"), 403);
    EXPECT_EQ(link(player, "fb1", token1), 204);
    EXPECT_EQ(link(player, "fb1", token1), 204);  // already on it
    EXPECT_EQ(link(player, "fb2", token2), 409);  // the account is linked to another id
    auto other = Register();
    EXPECT_EQ(link(other, "fb1", token1), 409);   // the id belongs to another account
    // Also shows that the refused attempt to link fb2 above did not reserve it.
    EXPECT_EQ(link(other, "fb2", token2), 204);
}

TEST_P(UserOperationsTest, FacebookTokensOfAnotherAppOrExpiredAreRefused) {
    SeedGraph({"fb1"});
    auto player = Register();
    // The token is for the right user but was issued to another app, which alone makes it unfit
    // here.
    auto otherApp = SendJson("POST", "graph/login", {{"userId", "fb1"}, {"appId", "another-app"}}).Json();
    EXPECT_EQ(SendJson("PUT", "user/fb", {{"fbId", "fb1"}, {"fbToken", otherApp["accessToken"]}}, player.session).status,
              403);
    const std::string token = GraphLogin("fb1");
    now += (Settings().graphTokenSeconds + 1) * 1000;
    // The clock has moved by a whole token life, which may have ended the player's first session
    // too. A new login makes sure that the 403 is about the token and not a 401 about the session.
    const std::string session = Login(player, 1)["sessionToken"];
    EXPECT_EQ(SendJson("POST", "user/fblogin", {{"fbId", "fb1"}, {"fbToken", token}}, session).status, 403);
}

TEST_P(UserOperationsTest, FacebookLoginAnswersTheLinkedAccount) {
    auto owner = LinkedPlayer("fb1");
    ASSERT_EQ(Save(owner, 3, R"({"owner":true})"), 204);
    auto device = Register();  // a second device, a new guest account
    auto answer = SendJson("POST", "user/fblogin", {{"fbId", "fb1"}, {"fbToken", owner.fbToken}}, device.session);
    ASSERT_EQ(answer.status, 200) << answer.body;
    auto json = answer.Json();
    ASSERT_EQ(json.size(), 3u);
    EXPECT_EQ(json["uid"], owner.uid);
    // The answer hands over the owner's secret, not the device's, so the second device can log in
    // to that account from now on.
    EXPECT_EQ(json["secret"], owner.secret);
    // The handed back secret logs in, and the new session reads the owner's documents.
    TestPlayer switched{json["uid"], json["secret"], json["sessionToken"], "", ""};
    EXPECT_FALSE(Login(switched, 1).value("forceUpdate", true));
    EXPECT_EQ(Send("GET", "user/get", "", switched.session).Json()["publicData"], R"({"owner":true})");
    // Switching a device to the account does not end the session of the owner's first device.
    EXPECT_EQ(Send("GET", "user/get", "", owner.session).status, 200);
}

TEST_P(UserOperationsTest, FacebookLoginLinksAFreeIdToTheCaller) {
    SeedGraph({"fb1", "fb2"});
    auto player = Register();
    const std::string token1 = GraphLogin("fb1");
    auto answer = SendJson("POST", "user/fblogin", {{"fbId", "fb1"}, {"fbToken", token1}}, player.session);
    ASSERT_EQ(answer.status, 200);
    // Nobody had this id, so the caller keeps their own account and secret and is linked to it.
    EXPECT_EQ(answer.Json()["uid"], player.uid);
    EXPECT_EQ(answer.Json()["secret"], player.secret);
    // Now linked to fb1: a free fb2 cannot be taken over.
    const std::string token2 = GraphLogin("fb2");
    EXPECT_EQ(SendJson("POST", "user/fblogin", {{"fbId", "fb2"}, {"fbToken", token2}}, player.session).status, 409);
    // The same call as above but with another user's token: 403 instead of 409, so the token is
    // checked before the link.
    EXPECT_EQ(SendJson("POST", "user/fblogin", {{"fbId", "fb2"}, {"fbToken", token1}}, player.session).status, 403);
    EXPECT_EQ(SendJson("POST", "user/fblogin", {{"fbId", "fb2"}}, player.session).status, 400);
}

TEST_P(UserOperationsTest, FriendsAreKeptWithinTheLimit) {
    auto player = Register();
    Json friends = Json::array();
    // Exactly 5000 ids, 100000 to 104999, are the most that is taken. The one added after the call
    // makes 5001.
    for (int i = 0; i < 5000; ++i) friends.push_back(std::to_string(100000 + i));
    EXPECT_EQ(SendJson("PUT", "user/friends", {{"friends", friends}}, player.session).status, 204);
    friends.push_back("one-too-many");
    EXPECT_EQ(SendJson("PUT", "user/friends", {{"friends", friends}}, player.session).status, 413);
    // A list with a number, one with an empty id and a value that is no list are malformed (400),
    // unlike a list that is too long (413).
    EXPECT_EQ(SendJson("PUT", "user/friends", {{"friends", {"a", 5}}}, player.session).status, 400);
    EXPECT_EQ(SendJson("PUT", "user/friends", {{"friends", {""}}}, player.session).status, 400);
    EXPECT_EQ(SendJson("PUT", "user/friends", {{"friends", "a"}}, player.session).status, 400);
}

TEST_P(UserOperationsTest, LookupGivesThePublicDocumentToGraphFriendsOnly) {
    auto alice = LinkedPlayer("alice");
    auto bob = LinkedPlayer("bob");
    auto carol = LinkedPlayer("carol");
    auto guest = Register();
    ASSERT_EQ(Save(bob, 1, R"({"Coins":5})"), 204);
    EXPECT_EQ(Send("GET", "user/lookup/bob", "", alice.session).status, 403);
    // Naming bob in alice's own list is not friendship.
    ASSERT_EQ(SendJson("PUT", "user/friends", {{"friends", {"bob"}}}, alice.session).status, 204);
    EXPECT_EQ(Send("GET", "user/lookup/bob", "", alice.session).status, 403);

    MakeFriends("alice", "bob");
    MakeFriends("carol", "bob");
    ASSERT_EQ(Post(carol, "bob", {{"action", 1}}), 204);
    auto answer = Send("GET", "user/lookup/bob", "", alice.session);
    ASSERT_EQ(answer.status, 200);
    // Compared as text. A friend sees each message's number and payload, but not the senderFbId
    // and time that the owner gets from user/get.
    EXPECT_EQ(answer.body, R"({"publicData":"{\"Coins\":5}","inbox":[{"seqId":1,"payload":"{\"action\":1}"}]})");

    EXPECT_EQ(Send("GET", "user/lookup/nobody", "", alice.session).status, 404);
    SeedGraph({"dave"}, {{"alice", "dave"}});  // a graph friend without an account
    // A friend in the graph who has no account is answered like an unknown id. The 403 is for
    // accounts that exist but whose owner is not the caller's friend.
    EXPECT_EQ(Send("GET", "user/lookup/dave", "", alice.session).status, 404);
    EXPECT_EQ(Send("GET", "user/lookup/bob", "", guest.session).status, 403);  // caller not linked
}

TEST_P(UserOperationsTest, InboxNumbersOrderAndSender) {
    auto alice = LinkedPlayer("alice");
    auto bob = LinkedPlayer("bob");
    MakeFriends("alice", "bob");
    // A fixed time in milliseconds, so that the stored message can be compared whole, its time
    // included.
    now = 1'800'000'000'123;
    // A sender named in the body is ignored.
    auto answer = SendJson("POST", "user/inbox/bob", {{"payload", R"({"action":0})"}, {"senderFbId", "mallory"}},
                           alice.session);
    ASSERT_EQ(answer.status, 204);
    ASSERT_EQ(Post(alice, "bob", {{"action", 1}}), 204);
    ASSERT_EQ(Post(alice, "bob", {{"action", 2}}), 204);
    auto inbox = Inbox(bob);
    ASSERT_EQ(inbox.size(), 3u);
    EXPECT_EQ(inbox[0]["seqId"], 3);
    EXPECT_EQ(inbox[2]["seqId"], 1);
    // The first message, now last. Its sender is alice, taken from her session, and not the name
    // given in the body.
    EXPECT_EQ(inbox[2], (Json{{"seqId", 1}, {"payload", R"({"action":0})"}, {"senderFbId", "alice"},
                              {"time", 1'800'000'000'123}}));

    // Exactly the named message goes; the rest comes back newest first.
    auto deleted = SendJson("DELETE", "user/inbox", {{"seqId", 2}}, bob.session);
    ASSERT_EQ(deleted.status, 200);
    auto rest = deleted.Json()["inbox"];
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0]["seqId"], 3);
    EXPECT_EQ(rest[1]["seqId"], 1);
    // A number that is not in the inbox is no error: nothing goes, and the answer lists the two
    // that remain.
    EXPECT_EQ(SendJson("DELETE", "user/inbox", {{"seqId", 99}}, bob.session).Json()["inbox"].size(), 2u);
    // Removes the highest number and leaves 1 as the only message. A service that took the highest
    // stored number plus one would now give out 2 again, but the next post must get 4.
    EXPECT_EQ(SendJson("DELETE", "user/inbox", {{"seqId", 3}}, bob.session).status, 200);

    // Numbers are not reused after deletes and a restart.
    RestartService();
    ASSERT_EQ(Post(alice, "bob", {{"action", 1}}), 204);
    inbox = Inbox(bob);
    ASSERT_EQ(inbox.size(), 2u);
    EXPECT_EQ(inbox[0]["seqId"], 4);
    EXPECT_EQ(inbox[1]["seqId"], 1);
}

TEST_P(UserOperationsTest, InboxPostsAreRefusedByRule) {
    auto alice = LinkedPlayer("alice");
    auto bob = LinkedPlayer("bob");
    auto stranger = LinkedPlayer("stranger");
    auto guest = Register();
    MakeFriends("alice", "bob");
    // A friend in the graph without an account, to tell 404 from the 403 for those who are not
    // friends.
    SeedGraph({"ghost"}, {{"alice", "ghost"}});
    const Json ok = {{"action", 1}};
    EXPECT_EQ(Post(stranger, "bob", ok), 403);
    EXPECT_EQ(Post(guest, "bob", ok), 403);
    EXPECT_EQ(Post(alice, "ghost", ok), 404);
    EXPECT_EQ(SendJson("POST", "user/inbox/bob", {{"payload", "not json"}}, alice.session).status, 400);
    EXPECT_EQ(SendJson("POST", "user/inbox/bob", {{"payload", "[1]"}}, alice.session).status, 400);
    EXPECT_EQ(SendJson("POST", "user/inbox/bob", {{"payload", 5}}, alice.session).status, 400);
    // The quotes, name and braces add 10 characters: a payload of 4110 is too long and one of 4010
    // is taken, so the limit lies between them.
    EXPECT_EQ(Post(alice, "bob", {{"pad", std::string(4100, 'x')}}), 413);
    EXPECT_EQ(Post(alice, "bob", {{"pad", std::string(4000, 'x')}}), 204);
    // Of all the posts above, only the last one was stored.
    EXPECT_EQ(Inbox(bob).size(), 1u);
    EXPECT_EQ(SendJson("DELETE", "user/inbox", {{"seqId", "1"}}, bob.session).status, 400);
}

TEST_P(UserOperationsTest, InboxPostsAreLimitedPerSenderAndPerInbox) {
    // Set before SendersToBob, whose restart makes it count.
    Settings().sendsPerMinute = 3;
    auto [alice, bob, carol] = SendersToBob(4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Post(alice, "bob", {{"n", i}}), 204);
    // Alice's fourth post within the minute meets her own limit. The inbox still has room, as
    // Carol's post after it shows.
    EXPECT_EQ(Post(alice, "bob", {{"n", 3}}), 429);
    EXPECT_EQ(Post(carol, "bob", {{"n", 4}}), 204);
    EXPECT_EQ(Post(carol, "bob", {{"n", 5}}), 429);  // the inbox is full
    now += 61 * 1000;
    // A minute later Alice may send again, so this 429 comes from the full inbox. Deleting one
    // message is enough for her next post.
    EXPECT_EQ(Post(alice, "bob", {{"n", 6}}), 429);
    ASSERT_EQ(SendJson("DELETE", "user/inbox", {{"seqId", 1}}, bob.session).status, 200);
    EXPECT_EQ(Post(alice, "bob", {{"n", 7}}), 204);
    // The stored posts took the numbers 1 to 4, and this one gets 5: the refused posts between
    // them used up none.
    EXPECT_EQ(Inbox(bob)[0]["seqId"], 5);
}

// A post that arrives again under its request id (an HTTP client sends it once more on a new
// connection when the first ended without an answer) is stored once; one refused the first time
// is weighed anew; posts without an id, or under other ids, are each stored.
TEST_P(UserOperationsTest, APostSentAgainUnderItsRequestIdIsStoredOnce) {
    auto [alice, bob, carol] = SendersToBob(4);
    // Like Post, but with a request id in its own header. An empty id sends no such header at all.
    const auto post = [&](const TestPlayer& from, int n, const std::string& id) {
        const std::string body = Json{{"payload", Json{{"n", n}}.dump()}}.dump();
        if (id.empty()) return Send("POST", "user/inbox/bob", body, from.session).status;
        return Send("POST", "user/inbox/bob", body, from.session, {{"X-VORN-REQUEST-ID", id}}).status;
    };
    EXPECT_EQ(post(alice, 1, "a-1"), 204);
    EXPECT_EQ(post(alice, 1, "a-1"), 204);
    EXPECT_EQ(post(carol, 2, "a-1"), 204);  // ids are the sender's own
    EXPECT_EQ(post(alice, 3, ""), 204);
    // Alice's first, Carol's under the same id and Alice's without one; the repeated "a-1" added
    // nothing. The next post makes four and fills the inbox.
    EXPECT_EQ(Inbox(bob).size(), 3u);
    EXPECT_EQ(post(alice, 4, "a-2"), 204);
    EXPECT_EQ(post(alice, 5, "a-3"), 429);  // the inbox is full: nothing kept of it
    ASSERT_EQ(SendJson("DELETE", "user/inbox", {{"seqId", 1}}, bob.session).status, 200);
    EXPECT_EQ(post(alice, 5, "a-3"), 204);
    // The inbox is full again by now, yet the repeat is answered 204: a known id is recognised
    // before the cap is looked at.
    EXPECT_EQ(post(alice, 5, "a-3"), 204);
    auto inbox = Inbox(bob);
    ASSERT_EQ(inbox.size(), 4u);
    EXPECT_EQ(inbox[0]["payload"], R"({"n":5})");
    EXPECT_EQ(inbox[1]["payload"], R"({"n":4})");

    // An id a day old is forgotten (the same id then stores again); a hostile one is refused.
    for (int seqId : {4, 5}) ASSERT_EQ(SendJson("DELETE", "user/inbox", {{"seqId", seqId}}, bob.session).status, 200);
    now += 25LL * 3600 * 1000;
    EXPECT_EQ(post(alice, 6, "a-9"), 204);
    EXPECT_EQ(post(alice, 1, "a-1"), 204);
    // Two left over, "a-9", and "a-1" stored a second time.
    EXPECT_EQ(Inbox(bob).size(), 4u);
    // One character over the length, a space, a quote and a character outside ASCII are refused
    // with 400 before anything is stored.
    for (const std::string& hostile : {std::string(65, 'x'), std::string("a b"), std::string("a'; --"), std::string("\xc3\xa9")}) {
        EXPECT_EQ(post(alice, 7, hostile), 400) << hostile;
    }
    EXPECT_EQ(Inbox(bob).size(), 4u);
}

TEST_P(UserOperationsTest, PushesReachTheRecipientsToken) {
    auto alice = LinkedPlayer("alice");
    auto bob = LinkedPlayer("bob");
    MakeFriends("alice", "bob");
    auto push = [&](const Json& body, const std::string& to = "bob") {
        return SendJson("POST", "user/push/" + to, body, alice.session).status;
    };
    const Json message = {{"title", "Alice raided you!"}, {"text", "Alice stole 1500 coins from you in a raid!"}, {"batch", 0}};
    EXPECT_EQ(push(message), 204);  // bob has no device yet: nothing delivered
    EXPECT_EQ(SendJson("PUT", "user/push", {{"pushSystem", "android"}, {"pushId", "device-1"}}, bob.session).status, 204);
    // Registering again replaces the device: the push below arrives at device-2 alone.
    EXPECT_EQ(SendJson("PUT", "user/push", {{"pushSystem", "android"}, {"pushId", "device-2"}}, bob.session).status, 204);
    EXPECT_EQ(push(message), 204);
    auto pushes = Send("GET", "test/pushes").Json()["pushes"];
    // Exactly one: the push sent before bob had a device was dropped, not kept for later.
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0]["pushId"], "device-2");
    EXPECT_EQ(pushes[0]["recipientFbId"], "bob");
    EXPECT_EQ(pushes[0]["senderFbId"], "alice");
    EXPECT_EQ(pushes[0]["title"], "Alice raided you!");
    // Sent again under its request id (as the game names its pushes), a push is delivered once.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Send("POST", "user/push/bob", message.dump(), alice.session, {{"X-VORN-REQUEST-ID", "p-1"}}).status, 204);
    }
    // The one from before plus one for both sends under "p-1".
    EXPECT_EQ(Send("GET", "test/pushes").Json()["pushes"].size(), 2u);

    // 100 and 500 characters are counted as characters, not bytes.
    std::string title;
    // Two bytes of UTF-8 but one character, so the title has 200 bytes and 100 characters.
    // Counting bytes would refuse it, and "x" makes it the 101st character.
    for (int i = 0; i < 100; ++i) title += "\xC3\xA9";
    EXPECT_EQ(push({{"title", title}, {"text", std::string(500, 't')}}), 204);
    EXPECT_EQ(push({{"title", title + "x"}, {"text", "t"}}), 413);
    EXPECT_EQ(push({{"title", "t"}, {"text", std::string(501, 't')}}), 413);
    EXPECT_EQ(push({{"text", "t"}}), 400);
    auto stranger = LinkedPlayer("stranger");
    EXPECT_EQ(SendJson("POST", "user/push/bob", message, stranger.session).status, 403);
    SeedGraph({"ghost"}, {{"alice", "ghost"}});
    EXPECT_EQ(push(message, "ghost"), 404);
}

TEST_P(UserOperationsTest, PushRegistrationIsChecked) {
    auto player = Register();
    // An unsupported system, an empty and a missing id are 400, an overlong id is 413, and the
    // plain case shows that the others fail for the reason meant.
    const std::vector<std::pair<Json, int>> cases = {
        {{{"pushSystem", "ios"}, {"pushId", "x"}}, 400},
        {{{"pushSystem", "android"}, {"pushId", ""}}, 400},
        {{{"pushSystem", "android"}}, 400},
        {{{"pushSystem", "android"}, {"pushId", std::string(5000, 'x')}}, 413},
        {{{"pushSystem", "android"}, {"pushId", "token"}}, 204},
    };
    for (const auto& [body, status] : cases) EXPECT_EQ(SendJson("PUT", "user/push", body, player.session).status, status);
}

TEST_P(UserOperationsTest, ConcurrentSavesKeepTheHighestRevision) {
    auto player = Register();
    constexpr int Saves = 24;
    std::vector<std::future<int>> answers;
    // Revisions sent out of order from several threads at once, like saves overtaking each other.
    for (int i = 0; i < Saves; ++i) {
        // 7 and 24 have no common factor, so each revision from 1 to 24 comes up exactly once, in
        // the order 1, 8, 15, 22, 5 and so on.
        const int revision = (i * 7) % Saves + 1;
        // The revision is captured by value, since the variable ends with its loop round while the
        // thread may still be starting.
        answers.push_back(std::async(std::launch::async, [this, &player, revision] { return Save(player, revision); }));
    }
    int accepted = 0;
    for (auto& answer : answers) {
        const int status = answer.get();
        // Which saves are stale depends on the order of arrival, so both answers are allowed for
        // each of them.
        EXPECT_TRUE(status == 204 || status == 409) << status;
        accepted += status == 204;
    }
    EXPECT_GE(accepted, 1);
    auto json = Send("GET", "user/get", "", player.session).Json();
    // Revision 24 is higher than all the others, so it is accepted whenever it arrives and nothing
    // can replace it.
    EXPECT_EQ(Json::parse(json["privateData"].get<std::string>())["Revision"], Saves);
}

TEST_P(UserOperationsTest, ConcurrentPostsGetDistinctNumbers) {
    auto bob = LinkedPlayer("bob");
    std::vector<Testing::TestPlayer> senders;
    for (int i = 0; i < 6; ++i) {
        senders.push_back(LinkedPlayer("sender" + std::to_string(i)));
        MakeFriends(senders.back().fbId, "bob");
    }
    std::vector<std::future<int>> answers;
    for (int round = 0; round < 3; ++round) {
        for (const auto& sender : senders) {
            // The round changes while threads run and is captured by value. The sender may be a
            // reference, because the list is complete before the first thread starts and outlives
            // them all.
            answers.push_back(std::async(std::launch::async, [&, round] { return Post(sender, "bob", {{"round", round}}); }));
        }
    }
    for (auto& answer : answers) EXPECT_EQ(answer.get(), 204);
    std::vector<int> numbers;
    for (const auto& item : Inbox(bob)) numbers.push_back(item["seqId"]);
    // The order of arrival is open, so only the set of numbers is compared: 6 senders in 3 rounds
    // must give 1 to 18 without a gap or a repeat.
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> expected(answers.size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i) + 1;
    EXPECT_EQ(numbers, expected);
}

TEST_P(UserOperationsTest, UnknownPathsAndMethods) {
    EXPECT_EQ(Send("GET", "health").status, 200);
    EXPECT_EQ(Send("GET", "user/nothing").status, 404);
    // A known path with a method it does not take is 405 and an unknown path is 404. A lookup that
    // names nobody counts as unknown.
    EXPECT_EQ(Send("GET", "user/inbox").status, 405);
    EXPECT_EQ(Send("PATCH", "user/get").status, 405);
    EXPECT_EQ(Send("GET", "user/lookup/").status, 404);
}

VORN_SERVICE_TEST_SUITE(UserOperationsTest);

}  // namespace
}  // namespace Vorn::Server
