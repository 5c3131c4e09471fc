// Two vorn-backend processes on one PostgreSQL database, as behind a load balancer: a player's
// requests may reach either, in any order, also at the same moment.
#include "server/support/BackendProcess.h"
#include "server/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace Vorn::Testing {
namespace {

using Json = nlohmann::json;

// Status 0, the default, means that no HTTP answer arrived at all.
struct Answer {
    int status = 0;
    std::string body;
    // Parses without exceptions: a body that is not JSON gives a discarded value, for which
    // is_object() is false.
    Json Parsed() const { return Json::parse(body, nullptr, false); }
};

struct Player {
    std::string uid;
    std::string secret;
    std::string session;
};

// Starts two backend processes on the same database and data folder. Tests address them by index 0
// or 1, so each request states which process has to handle it.
class SeveralInstancesTest : public ::testing::Test {
protected:
    // Low enough for one test to use up within a few calls. The other tests register two players
    // at most and stay below it.
    static constexpr int RegistrationsPerMinute = 4;

    // A fatal failure here makes the test framework skip the test body, so tests may rely on both
    // processes running.
    void SetUp() override {
        database = std::make_unique<TestDatabase>("postgresql");
        // One data folder, so one server key: every instance must open the secrets the others sealed.
        const std::vector<std::string> arguments = {
            "--db", database->DbSpec(), "--data", database->DataFolder().string(), "--test-controls",
            "--register-per-minute", std::to_string(RegistrationsPerMinute)};
        // By reference, because each started process is moved into its place in the array.
        for (auto& instance : instances) {
            auto started = BackendProcess::Start(arguments);
            ASSERT_TRUE(started) << started.ErrorMessage();
            instance = std::move(*started);
        }
    }

    // Sends one request to the chosen process. Every call makes its own client and shares no
    // connection, so test threads may call it at the same time.
    Answer Send(int instance, const std::string& method, const std::string& path, const std::string& session = "",
                const Json& body = nullptr) {
        httplib::Client client("127.0.0.1", instances[static_cast<size_t>(instance)]->Port());
        client.set_connection_timeout(5);
        client.set_read_timeout(10);
        httplib::Headers headers;
        // An empty session sends no header at all, which differs from sending an empty one.
        if (!session.empty()) headers.emplace("X-VORN-HEADER", session);
        // A null body becomes empty text; dumping it would send the word null instead.
        const std::string text = body.is_null() ? "" : body.dump();
        // Any method other than GET, PUT and POST is sent as DELETE.
        httplib::Result result = method == "GET"    ? client.Get("/" + path, headers)
                                 : method == "PUT"  ? client.Put("/" + path, headers, text, "application/json")
                                 : method == "POST" ? client.Post("/" + path, headers, text, "application/json")
                                                    : client.Delete("/" + path, headers, text, "application/json");
        // Without a response there is nothing to dereference. The empty answer with status 0 then
        // fails the caller's own status check.
        if (!result) return {};
        return {result->status, result->body};
    }

    // Each call counts towards the registration limit. If the answer is no JSON object, the player
    // comes back with empty strings and the failure is already recorded.
    Player Register(int instance) {
        auto answer = Send(instance, "GET", "user/register");
        EXPECT_EQ(answer.status, 200) << answer.body;
        auto json = answer.Parsed();
        if (!json.is_object()) return {};
        return {json.value("uid", ""), json.value("secret", ""), json.value("sessionToken", "")};
    }

    // Stores a document that notes which process was asked to save it, so a later read shows whose
    // save was kept. The document travels as a JSON string inside the JSON body, hence the
    // separate dump.
    int Save(int instance, const Player& player, int revision) {
        const Json document = {{"Revision", revision}, {"by", instance}};
        return Send(instance, "PUT", "user/get", player.session, {{"privateData", document.dump()}, {"publicData", "{}"}})
            .status;
    }

    // Fetches a graph token for the id and links the account with it, both on the same process. A
    // failed assertion leaves only this method, and the calling test goes on.
    void Link(int instance, const Player& player, const std::string& fbId) {
        auto token = Send(instance, "POST", "graph/login", "", {{"userId", fbId}}).Parsed();
        ASSERT_TRUE(token.is_object());
        auto linked = Send(instance, "PUT", "user/fb", player.session, {{"fbId", fbId}, {"fbToken", token.value("accessToken", "")}});
        ASSERT_EQ(linked.status, 204) << linked.body;
    }

    // Runs `body(instance, i)` for i < count on one thread per instance, at the same time.
    template <typename Body>
    void OnBothAtOnce(int count, Body body) {
        std::vector<std::thread> threads;
        for (int instance = 0; instance < 2; ++instance) {
            // The instance number is copied because the loop changes it while the thread may still
            // be starting; the rest can be shared by reference.
            threads.emplace_back([&, instance] {
                for (int i = 0; i < count; ++i) body(instance, i);
            });
        }
        // Joining before the return keeps the referenced locals alive for as long as the threads
        // use them.
        for (auto& thread : threads) thread.join();
    }

    // Declared before the processes and therefore destroyed after them, since members go in
    // reverse order.
    std::unique_ptr<TestDatabase> database;
    std::array<std::unique_ptr<BackendProcess>, 2> instances;
};

TEST_F(SeveralInstancesTest, AccountsSessionsAndLimitsAreShared) {
    std::vector<Player> players;
    // Alternates 0, 1, 0, 1, so each process sees just two of the four. Refusals on both
    // afterwards show that the count is shared, as neither reached four alone.
    for (int i = 0; i < RegistrationsPerMinute; ++i) players.push_back(Register(i % 2));
    EXPECT_EQ(Send(1, "GET", "user/register").status, 429);
    EXPECT_EQ(Send(0, "GET", "user/register").status, 429);

    // A secret sealed by one instance logs in on the other; a session of either works on both.
    auto login = Send(1, "POST", "user/login", "", {{"uid", players[0].uid}, {"secret", players[0].secret}, {"clientVersion", 1}});
    ASSERT_EQ(login.status, 200) << login.body;
    const std::string second = login.Parsed().value("sessionToken", "");
    // The first session came from process 0 and is used on 1; the one from the login on 1 is used
    // on 0 below.
    EXPECT_EQ(Send(1, "GET", "user/get", players[0].session).status, 200);
    EXPECT_EQ(Send(0, "GET", "user/get", second).status, 200);
    // The secret is a real one but belongs to another account, so this checks the pairing and not
    // merely whether the secret is known.
    EXPECT_EQ(Send(0, "POST", "user/login", "", {{"uid", players[0].uid}, {"secret", players[1].secret}, {"clientVersion", 1}}).status,
              401);
}

TEST_F(SeveralInstancesTest, SavesOfOneRevisionOnBothInstancesKeepOne) {
    const Player player = Register(0);
    EXPECT_EQ(Save(0, player, 1), 204);
    // The equal revision is refused by the process that did not take the first save, so the
    // comparison uses the stored revision. Revision 2 then passes, and the rounds start at 3.
    EXPECT_EQ(Save(1, player, 1), 409);
    EXPECT_EQ(Save(1, player, 2), 204);

    // The same revision sent to both at the same moment, many times: one is taken, one refused.
    constexpr int Rounds = 12;
    // One slot for each process and round. Every thread writes its own slot, so no lock is needed.
    std::array<std::array<int, Rounds>, 2> statuses{};
    for (int round = 0; round < Rounds; ++round) {
        std::vector<std::thread> threads;
        for (int instance = 0; instance < 2; ++instance) {
            threads.emplace_back([&, instance] { statuses[instance][round] = Save(instance, player, 3 + round); });
        }
        // Both answers are in before the next round. Otherwise a higher revision could overtake
        // this one and both of its saves would be refused.
        for (auto& thread : threads) thread.join();
        const std::array<int, 2> pair = {statuses[0][round], statuses[1][round]};
        // Two acceptances would mean a lost save, two refusals that nothing was stored; either
        // fails the round.
        EXPECT_TRUE((pair == std::array<int, 2>{204, 409}) || (pair == std::array<int, 2>{409, 204}))
            << "round " << round << ": " << pair[0] << " and " << pair[1];
    }

    auto data = Send(1, "GET", "user/get", player.session).Parsed();
    ASSERT_TRUE(data.is_object());
    auto stored = Json::parse(data.value("privateData", ""), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    // The rounds send 3 to 14, and 2 + 12 is 14, the last of them.
    EXPECT_EQ(stored.value("Revision", 0), 2 + Rounds);
    // The process that answered 204 in the last round must also be the one named in the stored
    // document, so the refused save has left no trace.
    const int winner = statuses[0][Rounds - 1] == 204 ? 0 : 1;
    EXPECT_EQ(stored.value("by", -1), winner);
}

TEST_F(SeveralInstancesTest, SendersOnBothInstancesGetEachInboxNumberOnce) {
    const Player recipient = Register(0);
    const Player sender = Register(1);
    // Sent to process 0 only, yet the sender links and posts through process 1 as well, so the
    // graph data must reach both.
    auto seeded = Send(0, "POST", "test/seed", "",
                       {{"users", {{{"id", "fa"}, {"name", "A"}}, {{"id", "fb"}, {"name", "B"}}}}, {"friendships", Json::array({Json::array({"fa", "fb"})})}});
    ASSERT_EQ(seeded.status, 204) << seeded.body;
    Link(0, recipient, "fa");
    Link(1, sender, "fb");

    constexpr int PerInstance = 10;
    // One sender posts ten messages through each process at once, so both hand out numbers for the
    // same inbox at the same time.
    OnBothAtOnce(PerInstance, [&](int instance, int i) {
        const Json payload = {{"instance", instance}, {"i", i}};
        auto posted = Send(instance, "POST", "user/inbox/fa", sender.session, {{"payload", payload.dump()}});
        EXPECT_EQ(posted.status, 204) << posted.body;
    });

    auto inbox = Send(1, "GET", "user/get", recipient.session).Parsed().value("inbox", Json::array());
    std::vector<int> numbers;
    for (const auto& item : inbox) numbers.push_back(item.value("seqId", 0));
    std::vector<int> expected(2 * PerInstance);
    // Filling through reverse iterators writes 1 into the last place and 20 into the first.
    std::iota(expected.rbegin(), expected.rend(), 1);
    EXPECT_EQ(numbers, expected);  // newest first: 20, 19, ..., 1

    // Removes the newest message, number 20, so that the highest number left is 19.
    auto left = Send(0, "DELETE", "user/inbox", recipient.session, {{"seqId", 2 * PerInstance}});
    ASSERT_EQ(left.status, 200) << left.body;
    EXPECT_EQ(left.Parsed().value("inbox", Json::array()).size(), static_cast<size_t>(2 * PerInstance - 1));
    ASSERT_EQ(Send(1, "POST", "user/inbox/fa", sender.session, {{"payload", "{}"}}).status, 204);
    auto after = Send(0, "GET", "user/get", recipient.session).Parsed().value("inbox", Json::array());
    ASSERT_FALSE(after.empty());
    // The next number is 21. Deriving it from the messages still present would have given 20 a
    // second time.
    EXPECT_EQ(after[0].value("seqId", 0), 2 * PerInstance + 1);
}

}  // namespace
}  // namespace Vorn::Testing
