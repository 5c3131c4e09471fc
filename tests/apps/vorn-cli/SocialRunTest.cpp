// Two players' vorn-cli processes on one reference backend, Facebook friends in its social graph:
// what one does to the other lands in the other's inbox and on the other's device.
#include "apps/CliProcess.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/store/TempFolder.h"
#include "server/Service.h"
#include "support/HttpAwait.h"
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <atomic>
#include <random>
#include <thread>

#include <gtest/gtest.h>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;

// Starts a real backend on the loopback address and plays both sides against it: full vorn-cli
// runs for Alice (fbA) and Bob (fbB), and plain HTTP calls where a test needs requests that the
// game would not send. A player is a data folder, so a second run over the same folder is that
// player's restart. Effects between players go through the backend: Alice's run posts, and a later
// or simultaneous run of Bob's polls and applies. The backend's test controls seed the friend
// graph, inject faults and list the requests and pushes it saw.
class SocialRunTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, so the address must be read from the service after
    // Start. testControls opens the test/ paths that Control uses. The checks are EXPECTs because
    // ASSERT does not compile in a constructor.
    SocialRunTest() {
        Server::ServiceSettings settings;
        settings.listenAddress = "127.0.0.1";
        settings.port = 0;
        settings.dataFolder = backendFolder.Path();
        settings.testControls = true;
        // Above what the soak's raids send (a message and a push each, and a visit with its push).
        settings.sendsPerMinute = 1000;
        settings.logLine = [](std::string_view) {};
        service = std::make_unique<Server::Service>(settings);
        auto port = service->Start();
        EXPECT_TRUE(port) << (port ? "" : port.ErrorMessage());
        // Built with explicit arrays: a braced list of string pairs would be read by nlohmann as
        // an object, {"fbA": "fbB"}, instead of a list of pairs.
        auto friendships = JsonValue::array();
        friendships.push_back(JsonValue::array({"fbA", "fbB"}));
        Control(Platform::Http::HttpMethod::Post, "seed",
                {{"users", {{{"id", "fbA"}, {"name", "Alice Attacker"}}, {{"id", "fbB"}, {"name", "Bob Victim"}}}},
                 {"friendships", friendships}});
    }
    ~SocialRunTest() override {
        // The client goes before the server it talks to is stopped.
        http.reset();
        service->Stop();
    }

    // A call of the backend's client protocol; the status and the answer.
    std::pair<long, JsonValue> Call(Platform::Http::HttpMethod method, const std::string& path, const JsonValue& body,
                                    const std::string& session = {}, const std::string& bearer = {}) {
        // A null body sends none, and an empty session or bearer leaves its header out. The status
        // is 0 when no answer came in time and -1 when the call was rejected, with the message as
        // the value; otherwise it is the HTTP status. A body that is not JSON gives a discarded
        // value instead of an exception, so callers check the status first.
        Platform::Http::HttpRequest request;
        request.method = method;
        request.url = service->BaseUrl() + path;
        if (!body.is_null()) request.body = body.dump();
        if (!session.empty()) request.headers["X-VORN-HEADER"] = session;
        if (!bearer.empty()) request.headers["Authorization"] = "Bearer " + bearer;
        auto answer = http->Send(request);
        if (!PumpUntilSettled(*http, answer)) return {0, nullptr};
        if (answer.IsRejected()) return {-1, answer.GetError().message};
        return {answer.GetValue().status, JsonValue::parse(answer.GetValue().body, nullptr, false)};
    }

    // Calls one of the backend's test controls. A call without an answer is recorded as a failure
    // and gives null, so the test goes on and reports its own checks too. An empty body is
    // accepted, since not every control has something to say.
    JsonValue Control(Platform::Http::HttpMethod method, const std::string& path, const JsonValue& body = nullptr) {
        Platform::Http::HttpRequest request;
        request.method = method;
        request.url = service->BaseUrl() + "test/" + path;
        if (!body.is_null()) request.body = body.dump();
        auto answer = http->Send(request);
        if (!PumpUntilSettled(*http, answer) || !answer.IsResolved()) {
            ADD_FAILURE() << "test/" << path << ": " << (answer.IsRejected() ? answer.GetError().message : "no answer");
            return nullptr;
        }
        auto json = JsonValue::parse(answer.GetValue().body, nullptr, false);
        // Shows the size and the last 300 bytes, where an answer that was cut off can be told from
        // one that is malformed.
        if (json.is_discarded() && !answer.GetValue().body.empty()) ADD_FAILURE() << "test/" << path << " answered " << answer.GetValue().body.size() << " bytes: " << answer.GetValue().body.substr(answer.GetValue().body.size() > 300 ? answer.GetValue().body.size() - 300 : 0);
        return json;
    }

    // A client of Alice's that writes what it likes into Bob's inbox: an account linked to fbA,
    // with documents of its own so that Bob's client knows the sender as a friend. Its session.
    std::string AliceClient() {
        using Platform::Http::HttpMethod;
        // The order is forced by what each call needs: registering gives the session, the graph
        // login gives the Facebook token, the link needs both, and the documents are saved under
        // the session. The session is returned for posting to inboxes; it is empty when
        // registering failed, and callers must check that.
        auto [registered, account] = Call(HttpMethod::Get, "user/register", nullptr);
        EXPECT_EQ(registered, 200) << account.dump();
        if (registered != 200) return {};
        const std::string session = account["sessionToken"];
        auto [loggedIn, token] = Call(HttpMethod::Post, "graph/login", {{"userId", "fbA"}});
        EXPECT_EQ(loggedIn, 200);
        const auto linked =
            Call(HttpMethod::Put, "user/fb", {{"fbId", "fbA"}, {"fbToken", token["accessToken"]}}, session).first;
        EXPECT_TRUE(linked >= 200 && linked < 300) << linked;
        // Five characters at level 0 with nothing damaged.
        const JsonValue publicDocument = JsonValue::parse(
            R"({"Stars":0,"Level":0,"Coins":100,"Spins":10,"Shields":0,"Characters":{"States":[)"
            R"({"Level":0,"Damaged":false},{"Level":0,"Damaged":false},{"Level":0,"Damaged":false},)"
            R"({"Level":0,"Damaged":false},{"Level":0,"Damaged":false}]}})");
        // The backend takes both documents as texts inside the JSON body, hence dump() on a value
        // that is itself sent as JSON.
        const auto saved = Call(HttpMethod::Put, "user/get",
                                {{"privateData", R"({"Revision":1})"}, {"publicData", publicDocument.dump()}}, session)
                               .first;
        EXPECT_TRUE(saved >= 200 && saved < 300) << saved;
        return session;
    }

    // One start of a player's game, from launch to the end of the script. The folder decides who
    // plays: dataA and dataB keep the account and login from run to run, while a new TempFolder is
    // a new device. The seed is fixed, so spins do not differ between test runs.
    std::vector<JsonValue> Run(const TempFolder& data, const std::vector<JsonValue>& commands) {
        const auto result =
            RunCli({"run", "--data", data.Path().string(), "--backend", service->BaseUrl(), "--seed", "3"}, Script(commands));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err.find("fbToken\":\"m"), std::string::npos);
        return result.Lines();
    }

    // Members are destroyed in reverse order, so the service is gone before the folder it keeps
    // its data in is removed.
    TempFolder backendFolder;
    TempFolder dataA;
    TempFolder dataB;
    std::unique_ptr<Server::Service> service;
    std::unique_ptr<Platform::Http::CurlHttpClient> http = std::make_unique<Platform::Http::CurlHttpClient>();
};

// The login line with which a player's first run begins; later runs over the same folder leave it
// out, as the login is kept.
JsonValue FacebookLogin(const char* user) { return {{"cmd", "fb"}, {"op", "login"}, {"user", user}}; }

TEST_F(SocialRunTest, AVisitAndAnAttackLandOnTheFriend) {
    // Bob plays first: registers and logs in with Facebook (linking his account); at his next
    // start (when changes are saved) he upgrades a character.
    auto bob = Run(dataB, {FacebookLogin("fbB")});
    ASSERT_EQ(bob.size(), 1u);
    ASSERT_EQ(bob[0]["fbId"], "fbB") << bob[0].dump();
    bob = Run(dataB, {{{"cmd", "stage"}, {"name", "Territory"}},
                      {{"cmd", "upgrade"}, {"index", 0}},
                      {{"cmd", "stage"}, {"name", "SlotMachine"}}});
    ASSERT_EQ(bob.size(), 3u);
    // This upgrade is what Alice's attack takes away later: it gives Bob the one star she sees
    // below.
    ASSERT_EQ(bob[1]["ok"], true) << bob[1].dump();

    // Alice sees Bob among her friends, visits him and attacks him.
    auto alice = Run(dataA, {FacebookLogin("fbA"),
                             {{"cmd", "tutorial"}, {"step", 30}},
                             {{"cmd", "frames"}, {"count", 30}},
                             {{"cmd", "friends"}},
                             {{"cmd", "viewFriend"}, {"id", "fbB"}},
                             {{"cmd", "scene"}, {"name", "Game"}},
                             {{"cmd", "queue"}, {"category", "Attack"}, {"amount", "Three"}, {"isEvent", false}},
                             {{"cmd", "spin"}},
                             {{"cmd", "shoot"}, {"index", 0}},
                             {{"cmd", "finish"}},
                             {{"cmd", "frames"}, {"count", 30}}});
    // Answers are read by position: 3 is the friend list, 4 the visit, 7 the spin, 8 the shot and
    // 9 the end of the attack. The queue command sets the spin's outcome to three attacks, so the
    // scene does not depend on chance.
    ASSERT_EQ(alice.size(), 11u);
    const auto& friends = alice[3];
    ASSERT_EQ(friends["friends"].size(), 1u) << friends.dump();
    EXPECT_EQ(friends["friends"][0]["id"], "fbB");
    EXPECT_EQ(friends["friends"][0]["name"], "Bob Victim");
    EXPECT_EQ(alice[4]["scene"], "ViewFriend") << alice[4].dump();
    EXPECT_EQ(alice[7]["scene"], "Attack") << alice[7].dump();
    EXPECT_EQ(alice[8]["ok"], true) << alice[8].dump();
    EXPECT_EQ(alice[9]["scene"], "Game") << alice[9].dump();

    // Until Bob reads his inbox, Alice sees him with the attack applied: his star is gone.
    auto aliceAgain = Run(dataA, {{{"cmd", "friends"}}});
    ASSERT_EQ(aliceAgain.size(), 1u);
    ASSERT_EQ(aliceAgain[0]["friends"].size(), 1u) << aliceAgain[0].dump();
    EXPECT_EQ(friends["friends"][0]["stars"], 1);
    // No run of Bob's lies between the two lists, so the change from 1 to 0 comes from the message
    // waiting in his inbox and not from a new document of his.
    EXPECT_EQ(aliceAgain[0]["friends"][0]["stars"], 0);

    // Bob's next start reads his inbox as soon as the Game scene is there: the visit and the
    // attack take effect once, and a poll after them finds nothing.
    auto bobAgain = Run(dataB, {{{"cmd", "inbox"}}, {{"cmd", "state"}}, {{"cmd", "inbox"}}});
    ASSERT_EQ(bobAgain.size(), 3u);
    EXPECT_EQ(bobAgain[0]["ok"], true) << bobAgain[0].dump();
    // The upgraded character is back at level 0 and damaged: the attack cost the one level it had.
    EXPECT_EQ(bobAgain[1]["characters"][0], (JsonValue{{"Level", 0}, {"Damaged", true}})) << bobAgain[1].dump();
    EXPECT_EQ(bobAgain[1]["stars"], 0);
    // The messages were handled already and deleted, so this poll has nothing to apply.
    EXPECT_EQ(bobAgain[2]["handled"], 0);

    // The pushes reached Bob's device with the texts of a visit and of an attack.
    const auto pushes = Control(Platform::Http::HttpMethod::Get, "pushes");
    std::vector<std::string> titles;
    for (const auto& push : pushes["pushes"]) {
        EXPECT_EQ(push["recipientFbId"], "fbB");
        EXPECT_EQ(push["senderFbId"], "fbA");
        // The token Bob's device registered (the push plug-in stand-in's default one).
        EXPECT_EQ(push["pushSystem"], "android");
        EXPECT_EQ(push["pushId"], "push-token-0");
        titles.push_back(push["title"].get<std::string>() + " | " + push["text"].get<std::string>());
    }
    // Compares the full list, so the order counts and a push sent twice fails.
    EXPECT_EQ(titles, (std::vector<std::string>{"Someone viewed your profile | Alice visited your territory!",
                                                "Alice attacked you! | Alice attacked you! Heal your gang!"}));
}

TEST_F(SocialRunTest, ASecondDeviceOfTheFacebookUserGetsTheAccountBack) {
    auto bob = Run(dataB, {FacebookLogin("fbB"), {{"cmd", "account"}}});
    ASSERT_EQ(bob.size(), 2u);
    const std::string uidB = bob[1]["uid"];
    // Set in a run after the link, so that 4242 marks the documents of Bob's account; the second
    // device can show it only by taking them over.
    bob = Run(dataB, {{{"cmd", "resource"}, {"op", "set"}, {"resource", "Coin"}, {"amount", 4242}}});

    // Whichever of the link (PUT user/fb) and the look-up (POST user/fblogin) ends first.
    for (const char* slow : {"SetFacebookId", "FacebookLogin"}) {
        SCOPED_TRACE(slow);
        // Holds up the named operation once, by 300 ms, so that the other one ends first. Both
        // orders must end with Bob's account.
        Control(Platform::Http::HttpMethod::Post, "faults", {{"operation", slow}, {"count", 1}, {"status", 0}, {"delayMs", 300}});
        // A new folder for each order; a reused one would already hold Bob's account and test
        // nothing.
        TempFolder secondDevice;
        auto first = Run(secondDevice, {FacebookLogin("fbB"), {{"cmd", "frames"}, {"count", 60}}, {{"cmd", "account"}}});
        ASSERT_EQ(first.size(), 3u);
        EXPECT_EQ(first[2]["uid"], uidB) << first[2].dump();
        // After a restart of the process the account and its documents are Bob's.
        auto again = Run(secondDevice, {{{"cmd", "account"}}, {{"cmd", "state"}}});
        ASSERT_EQ(again.size(), 2u);
        // Checked in a second process, so the uid must have been kept and not just held in memory
        // by the first.
        EXPECT_EQ(again[0]["uid"], uidB);
        EXPECT_EQ(again[0]["fbId"], "fbB");
        EXPECT_EQ(again[1]["coins"], 4242) << again[1].dump();
    }
}

TEST_F(SocialRunTest, AFailedDeleteListsTheMessageAgainButAppliesItOnce) {
    ASSERT_EQ(Run(dataB, {FacebookLogin("fbB")}).size(), 1u);
    // Enough coins for two upgrades. Level 2 is needed to tell one attack from two: applied once
    // it leaves level 1, applied twice it would leave 0.
    auto bob = Run(dataB, {{{"cmd", "resource"}, {"op", "set"}, {"resource", "Coin"}, {"amount", 500000}},
                           {{"cmd", "stage"}, {"name", "Territory"}},
                           {{"cmd", "upgrade"}, {"index", 0}},
                           {{"cmd", "upgrade"}, {"index", 0}},
                           {{"cmd", "stage"}, {"name", "SlotMachine"}}});
    ASSERT_EQ(bob.size(), 5u);
    ASSERT_EQ(bob[3]["character"], (JsonValue{{"Level", 2}, {"Damaged", false}})) << bob[3].dump();
    auto alice = Run(dataA, {FacebookLogin("fbA"),
                             {{"cmd", "tutorial"}, {"step", 30}},
                             {{"cmd", "frames"}, {"count", 30}},
                             {{"cmd", "viewFriend"}, {"id", "fbB"}},
                             {{"cmd", "scene"}, {"name", "Game"}},
                             {{"cmd", "queue"}, {"category", "Attack"}, {"amount", "Three"}, {"isEvent", false}},
                             {{"cmd", "spin"}},
                             {{"cmd", "shoot"}, {"index", 0}},
                             {{"cmd", "finish"}}});
    ASSERT_EQ(alice.size(), 9u);
    ASSERT_EQ(alice[8]["scene"], "Game") << alice[8].dump();

    // Bob's first delete is answered 500: ten seconds later the attack is listed again.
    Control(Platform::Http::HttpMethod::Post, "faults", {{"operation", "DeleteInbox"}, {"count", 1}, {"status", 500}});
    // 60 frames are one second of play, enough for the first poll, whose delete fails. 700 frames
    // are more than eleven seconds, past the ten-second wait, so the attack is read and deleted
    // again before the inbox command.
    bob = Run(dataB, {{{"cmd", "frames"}, {"count", 60}},
                      {{"cmd", "state"}},
                      {{"cmd", "frames"}, {"count", 700}},
                      {{"cmd", "inbox"}},
                      {{"cmd", "state"}}});
    ASSERT_EQ(bob.size(), 5u);
    // Damage is applied although the delete failed: taking effect does not wait for the backend to
    // forget the message.
    EXPECT_EQ(bob[1]["characters"][0], (JsonValue{{"Level", 1}, {"Damaged", true}})) << bob[1].dump();
    EXPECT_EQ(bob[3]["handled"], 0);
    // The same state as before the second listing, so the repeated message was recognised.
    EXPECT_EQ(bob[4]["characters"][0], (JsonValue{{"Level", 1}, {"Damaged", true}})) << bob[4].dump();
    // The backend saw three deletes: the attack's refused one, the attack's again after the wait,
    // and the visit's (Alice's visit came first, so it is listed after the attack).
    const auto requests = Control(Platform::Http::HttpMethod::Get, "requests");
    int deletes = 0;
    for (const auto& r : requests["requests"])
        if (r["method"] == "DELETE" && r["path"] == "/user/inbox") ++deletes;
    EXPECT_EQ(deletes, 3);
}

TEST_F(SocialRunTest, HostileMessagesOfARealFriendChangeNothingAndAreDeleted) {
    ASSERT_EQ(Run(dataB, {FacebookLogin("fbB")}).size(), 1u);
    // The state to compare with, taken after a second of play so that the first poll is already
    // behind it.
    auto before = Run(dataB, {{{"cmd", "frames"}, {"count", 60}}, {{"cmd", "state"}}});
    ASSERT_EQ(before.size(), 2u);

    using Platform::Http::HttpMethod;
    // The game would not write such messages, so they are posted through a separate client that is
    // linked to fbA like a real friend.
    const std::string session = AliceClient();
    ASSERT_FALSE(session.empty());
    // One thing is wrong in most entries: slots 5 and -1 lie outside the five characters 0 to 4, a
    // payout is negative, mode 2 and action 7 are out of range, and isShielded is a text. The last
    // one nests arrays 300 deep to try the parser.
    const std::vector<std::string> corpus = {
        R"({"action":0,"attack":{"slot":5,"payout":10,"mode":0,"isShielded":false}})",
        R"({"action":0,"attack":{"slot":-1,"payout":10,"mode":0,"isShielded":false}})",
        R"({"action":0,"attack":{"slot":1,"payout":-1000,"mode":1,"isShielded":false}})",
        R"({"action":0,"attack":{"slot":1,"payout":10,"mode":2,"isShielded":false}})",
        R"({"action":7})",
        R"({"action":0,"attack":{"slot":1,"payout":10,"mode":0,"isShielded":"yes"}})",
        R"({"action":1,"deep":)" + std::string(300, '[') + std::string(300, ']') + "}",
    };
    int posted = 0;
    for (const auto& payload : corpus) {
        auto [status, answer] = Call(HttpMethod::Post, "user/inbox/fbB", {{"payload", payload}}, session);
        if (status >= 200 && status < 300) ++posted;
    }
    // The backend may itself turn down one of the seven. The check further down therefore counts
    // against what was posted, not against the size of the corpus.
    ASSERT_GE(posted, 6);

    // RunCli is called directly because Run gives back the answers but not the error output, where
    // the refusals are reported.
    const auto result = RunCli({"run", "--data", dataB.Path().string(), "--backend", service->BaseUrl(), "--seed", "3"},
                               Script({{{"cmd", "frames"}, {"count", 60}}, {{"cmd", "state"}}, {{"cmd", "inbox"}}}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto bob = result.Lines();
    ASSERT_EQ(bob.size(), 3u);
    // Each message was read, refused with its reason, and deleted.
    size_t refusals = 0;
    // Counts the word in the error output, one step past each find. Any other line of that output
    // containing "refused" would be counted too, which matters when log texts change.
    for (size_t at = result.err.find("refused"); at != std::string::npos; at = result.err.find("refused", at + 1)) ++refusals;
    EXPECT_EQ(refusals, static_cast<size_t>(posted)) << result.err;
    for (const char* field : {"coins", "shields", "characters", "stars", "revenge"})
        EXPECT_EQ(bob[1][field], before[1][field]) << field;
    EXPECT_EQ(bob[2]["handled"], 0);
    EXPECT_EQ(bob[2]["refused"], 0);  // all of them were deleted already, before this poll
}

// The reference backend behind a loopback proxy whose inbox delete removes nothing: it answers with
// the inbox as it stands, the deleted message still in it.
class DeleteKeepsListing {
public:
    // The handler calls back into this object through the captured pointer, so the object must
    // stay where it is while the proxy runs.
    explicit DeleteKeepsListing(int backendPort)
        : _backendPort(backendPort), _proxy([this](const LoopbackServer::Request& r) { return Serve(r); }) {}

    std::string BaseUrl() const { return _proxy.BaseUrl(); }
    // Counts what arrived at the proxy. The backend's own request log would not show these
    // deletes, since they are passed on as GETs.
    int Deletes() const {
        int deletes = 0;
        for (const auto& r : _proxy.Requests())
            if (r.method == "DELETE" && r.path == "/user/inbox") ++deletes;
        return deletes;
    }

private:
    // Passes a request on to the backend and its answer back. An inbox delete is sent as GET
    // /user/get instead, and the answer is cut down to its "inbox" field, so the client sees a
    // delete that worked but still lists the message.
    LoopbackServer::Answer Serve(const LoopbackServer::Request& r) {
        httplib::Client backend("127.0.0.1", _backendPort);
        backend.set_connection_timeout(std::chrono::seconds(2));
        backend.set_read_timeout(std::chrono::seconds(5));
        httplib::Headers headers;
        // The session and the bearer token are all the backend needs to know the caller; other
        // headers are dropped.
        for (const char* name : {"x-vorn-header", "authorization"})
            if (r.HasHeader(name)) headers.emplace(name, r.Header(name));
        const bool keepListing = r.method == "DELETE" && r.path == "/user/inbox";
        const std::string method = keepListing ? "GET" : r.method;
        const std::string target = keepListing ? "/user/get" : r.target;
        auto send = [&]() -> httplib::Result {
            if (method == "POST") return backend.Post(target, headers, r.body, "application/json");
            if (method == "PUT") return backend.Put(target, headers, r.body, "application/json");
            if (method == "DELETE") return backend.Delete(target, headers, r.body, "application/json");
            // Any other method is sent as a GET, which also serves the replaced delete.
            return backend.Get(target, headers);
        };
        const auto answer = send();
        // A backend that does not answer becomes a 502, so the client sees an HTTP error and not a
        // broken connection.
        if (!answer) return {502, "{}"};
        // An error of the replaced GET goes back unchanged, so a refused session still looks
        // refused.
        if (!keepListing || answer->status != 200) return {answer->status, answer->body};
        const auto document = JsonValue::parse(answer->body, nullptr, false);
        if (document.is_discarded() || !document.contains("inbox")) return {502, "{}"};
        return {200, JsonValue{{"inbox", document["inbox"]}}.dump()};
    }

    // Declared before the proxy, so it is set before the proxy can serve a request and outlives it
    // on destruction.
    int _backendPort;
    LoopbackServer _proxy;
};

TEST_F(SocialRunTest, ABackendWhoseDeleteKeepsListingGetsOneDeletePerPollAndTheMessageTakesEffectOnce) {
    ASSERT_EQ(Run(dataB, {FacebookLogin("fbB")}).size(), 1u);
    // Bob needs more coins than the raid takes; a raid is cut to what he has, and the sum below
    // would then prove nothing.
    ASSERT_EQ(Run(dataB, {{{"cmd", "resource"}, {"op", "set"}, {"resource", "Coin"}, {"amount", 500000}}}).size(), 1u);
    const std::string session = AliceClient();
    ASSERT_FALSE(session.empty());
    // Mode 1 is a raid of 1500 coins. It is posted once and comes back in each listing the proxy
    // gives.
    const auto posted = Call(Platform::Http::HttpMethod::Post, "user/inbox/fbB",
                             {{"payload", R"({"action":0,"attack":{"slot":0,"payout":1500,"mode":1,"isShielded":false},"appsflyerInvite":null})"}},
                             session)
                            .first;
    ASSERT_TRUE(posted >= 200 && posted < 300) << posted;

    // Bob's earlier runs went straight to the backend, so the proxy counts the deletes of the next
    // run alone.
    DeleteKeepsListing proxy(service->Port());
    const JsonValue inbox = {{"cmd", "inbox"}};
    const auto result = RunCli({"run", "--data", dataB.Path().string(), "--backend", proxy.BaseUrl(), "--seed", "3"},
                               Script({{{"cmd", "frames"}, {"count", 60}}, inbox, inbox, inbox, {{"cmd", "state"}}}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto bob = result.Lines();
    ASSERT_EQ(bob.size(), 5u);
    int handled = 0;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(bob[i]["ok"], true) << bob[i].dump();
        // Adds up what the three inbox commands handled; a message applied per poll would make
        // this 2 or more.
        handled += bob[i]["handled"].get<int>();
    }
    // The automatic poll handled the raid in the first second, or the first inbox command did.
    EXPECT_LE(handled, 1);
    // 498500 means one raid. Taken by two polls it would be 497000.
    EXPECT_EQ(bob[4]["coins"], 500000 - 1500) << bob[4].dump();
    // One delete per poll: the automatic one and one per inbox command.
    EXPECT_GE(proxy.Deletes(), 3);
    // More than four would mean that a listing returned by a delete sets off another delete, a
    // loop that this backend would never end.
    EXPECT_LE(proxy.Deletes(), 4);
}

// Alice raids Bob again and again from her own vorn-cli process while Bob's process, playing on
// the same backend, is killed at random moments (between any two writes, while a message is being
// handled, while a delete is under way). Every raid reaches Bob exactly once: his coins end at the
// start less the sum of what Alice took. Bounded: RaidBatches × RaidsPerBatch raids, Bob killed
// until Alice is done and at least FewestKills times, all within 90 s; each of Bob's runs ends by its
// kill.
TEST_F(SocialRunTest, RaidsReachAVictimKilledAtRandomExactlyOnce) {
    // One process of Alice's per batch, so that her raids spread over seconds of Bob's kills.
    constexpr int RaidBatches = 15;
    // Fifteen batches of four make 60 raids.
    constexpr int RaidsPerBatch = 4;
    // Far more than the raids take, so none is cut to what Bob has left and the sum of Alice's
    // gains stays comparable with his loss.
    constexpr int64_t BobsCoins = 50'000'000;
    ASSERT_EQ(Run(dataB, {FacebookLogin("fbB")}).size(), 1u);
    ASSERT_EQ(Run(dataB, {{{"cmd", "resource"}, {"op", "set"}, {"resource", "Coin"}, {"amount", BobsCoins}}}).size(), 1u);
    ASSERT_EQ(Run(dataA, {FacebookLogin("fbA"), {{"cmd", "tutorial"}, {"step", 30}}}).size(), 2u);

    // These three are shared by the two threads while both run. aliceError is a plain string:
    // Alice's thread alone uses it until the join, and the main thread reads it after that.
    std::atomic<bool> aliceDone{false};
    std::atomic<int64_t> taken{0};
    std::atomic<int> raids{0};
    std::string aliceError;
    std::thread alice([&] {
        for (int batch = 0; batch < RaidBatches && aliceError.empty(); ++batch) {
            // Refills the energy for every batch, so that no raid fails for want of a spin.
            std::vector<JsonValue> script{{{"cmd", "resource"}, {"op", "set"}, {"resource", "Energy"}, {"amount", 100}},
                                          {{"cmd", "frames"}, {"count", 30}}};
            for (int i = 0; i < RaidsPerBatch; ++i)
                for (const JsonValue& command : {JsonValue{{"cmd", "viewFriend"}, {"id", "fbB"}},
                                                 JsonValue{{"cmd", "scene"}, {"name", "Game"}},
                                                 JsonValue{{"cmd", "queue"}, {"category", "Raid"}, {"amount", "Three"}, {"isEvent", false}},
                                                 JsonValue{{"cmd", "spin"}}, JsonValue{{"cmd", "shoot"}, {"index", 0}},
                                                 JsonValue{{"cmd", "shoot"}, {"index", 1}},
                                                 JsonValue{{"cmd", "shoot"}, {"index", 2}}, JsonValue{{"cmd", "finish"}}})
                    script.push_back(command);
            // Seeds run from 4 to 18, one per batch, so the batches do not repeat the same spins.
            const auto result =
                RunCli({"run", "--data", dataA.Path().string(), "--backend", service->BaseUrl(), "--seed", std::to_string(batch + 4)},
                       Script(script));
            // A failure is kept as a text for the main thread to report, and the loop ends so that
            // Bob's side need not wait for the deadline.
            if (result.exitCode != 0) {
                aliceError = result.err;
                break;
            }
            for (const auto& line : result.Lines()) {
                // Keeps the answer that carries the gain once the game is back in the Game scene,
                // which is the one to "finish". Counting answers of the shots as well would add a
                // raid more than once.
                if (!line.contains("coinsGained") || line.value("scene", "") != "Game") continue;
                taken += line["coinsGained"].get<int64_t>();
                ++raids;
            }
        }
        // Set after the last gain is added, and after a failure too, so Bob's loop can end either
        // way.
        aliceDone = true;
    });

    // Bob plays, polling his inbox, until a kill ends the run; then he starts again.
    std::mt19937 random(2027);
    // The generator's seed is fixed, so the list of lifetimes repeats; where in Bob's work a kill
    // falls still depends on timing.
    std::uniform_int_distribution<int> lifetimeMs(60, 600);
    std::vector<JsonValue> bobScript;
    // Longer than any lifetime: each run ends by its kill.
    for (int i = 0; i < 2000; ++i) {
        bobScript.push_back({{"cmd", "inbox"}});
        bobScript.push_back({{"cmd", "frames"}, {"count", 30}});
    }
    int kills = 0;
    const auto soakEnd = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    constexpr int FewestKills = 20;
    // Goes on until Alice is done and there were enough kills, whichever comes last, unless the
    // time runs out first.
    while ((!aliceDone || kills < FewestKills) && std::chrono::steady_clock::now() < soakEnd) {
        // The last argument is the time after which RunCli kills the process. The same folder is
        // used each time, so every start has to recover from what the kill left on disk.
        const auto result = RunCli({"run", "--data", dataB.Path().string(), "--backend", service->BaseUrl(), "--seed", "3"},
                                   Script(bobScript), {}, std::chrono::milliseconds(lifetimeMs(random)));
        // A run that was not killed must have ended normally; a crash of its own is not taken for
        // a kill.
        if (result.killed) ++kills;
        else ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    // Must come before aliceError and taken are read, so that Alice's last batch is counted in
    // full.
    alice.join();
    ASSERT_TRUE(aliceError.empty()) << aliceError;
    ASSERT_TRUE(aliceDone) << "the soak ran out of time";
    // Without this a raid that was not played would go unnoticed, since it is missing on both
    // sides of the coin sum.
    EXPECT_EQ(raids, RaidBatches * RaidsPerBatch);
    EXPECT_GE(kills, FewestKills);

    // Bob's last start reads what is left; a poll after it finds nothing more.
    const auto last = Run(dataB, {{{"cmd", "inbox"}}, {{"cmd", "inbox"}}, {{"cmd", "state"}}, {{"cmd", "inbox"}}});
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[3]["handled"], 0);
    // A lost raid would leave Bob with more than this, one applied twice with less; the final poll
    // above shows that no message is still waiting.
    EXPECT_EQ(last[2]["coins"], BobsCoins - taken) << "raids: " << raids << ", taken: " << taken << ", kills: " << kills;
}

TEST_F(SocialRunTest, LeavingAndReenteringTheGameSceneLeavesOnePoll) {
    ASSERT_EQ(Run(dataB, {FacebookLogin("fbB")}).size(), 1u);
    // Counts the fetches from the backend's request log. The log covers the whole test, so the two
    // counts are subtracted.
    auto count = [this] {
        int fetches = 0;
        const auto log = Control(Platform::Http::HttpMethod::Get, "requests");
        for (const auto& r : log["requests"])
            if (r["method"] == "GET" && r["path"] == "/user/get") ++fetches;
        return fetches;
    };
    const int before = count();
    // The login's fetch and the first poll's; the poll of the second visit at once and then once
    // per ten seconds: two more in 21 s. A poll left over from the first visit would add two.
    auto bob = Run(dataB, {{{"cmd", "frames"}, {"count", 60}},
                           {{"cmd", "scene"}, {"name", "WorldMap"}},
                           {{"cmd", "scene"}, {"name", "Game"}},
                           {{"cmd", "frames"}, {"count", 21 * 60}}});
    ASSERT_EQ(bob.size(), 4u);
    EXPECT_EQ(bob[2]["scene"], "Game") << bob[2].dump();
    // Five in all: the second visit polls at about 0, 10 and 20 seconds of its 21. A leftover poll
    // would make it seven.
    EXPECT_EQ(count() - before, 2 + 1 + 2);
}

TEST_F(SocialRunTest, AShieldedAttackCostsAShieldAndARaidTakesAtMostEveryCoin) {
    ASSERT_EQ(Run(dataB, {FacebookLogin("fbB")}).size(), 1u);
    ASSERT_EQ(Run(dataB, {{{"cmd", "resource"}, {"op", "set"}, {"resource", "Coin"}, {"amount", 1000000}},
                          {{"cmd", "resource"}, {"op", "set"}, {"resource", "Shield"}, {"amount", 1}}})
                  .size(),
              2u);
    // Used for both rounds: the attack needs one shot, the raid three with indexes 0 to 2.
    const JsonValue shoot0 = {{"cmd", "shoot"}, {"index", 0}};
    auto alice = Run(dataA, {FacebookLogin("fbA"),
                             {{"cmd", "tutorial"}, {"step", 30}},
                             {{"cmd", "frames"}, {"count", 30}},
                             {{"cmd", "viewFriend"}, {"id", "fbB"}},
                             {{"cmd", "scene"}, {"name", "Game"}},
                             {{"cmd", "queue"}, {"category", "Attack"}, {"amount", "Three"}, {"isEvent", false}},
                             {{"cmd", "spin"}},
                             shoot0,
                             {{"cmd", "finish"}},
                             {{"cmd", "viewFriend"}, {"id", "fbB"}},
                             {{"cmd", "scene"}, {"name", "Game"}},
                             {{"cmd", "queue"}, {"category", "Raid"}, {"amount", "Three"}, {"isEvent", false}},
                             {{"cmd", "spin"}},
                             shoot0,
                             {{"cmd", "shoot"}, {"index", 1}},
                             {{"cmd", "shoot"}, {"index", 2}},
                             {{"cmd", "finish"}}});
    ASSERT_EQ(alice.size(), 17u);
    // Answer 7 is the shot of the attack. Bob's one shield was saved by his earlier run, so
    // Alice's game sees it before Bob has read anything.
    EXPECT_EQ(alice[7]["shielded"], true) << alice[7].dump();
    EXPECT_EQ(alice[12]["scene"], "Raid") << alice[12].dump();
    ASSERT_EQ(alice[16]["scene"], "Game") << alice[16].dump();
    // The gain as Alice's game reports it; the push text below must name the same number.
    const int64_t raided = alice[16]["coinsGained"];
    // Must be more than the 10 coins Bob will have left, or the raid would not reach the limit
    // tested below.
    ASSERT_GT(raided, 10);

    // Bob spent nearly all his coins before the raid reaches him: it takes what is left.
    auto bob = Run(dataB, {{{"cmd", "resource"}, {"op", "set"}, {"resource", "Coin"}, {"amount", 10}},
                           {{"cmd", "frames"}, {"count", 60}},
                           {{"cmd", "state"}}});
    ASSERT_EQ(bob.size(), 3u);
    // The raid asks for more than 10 coins and takes the 10, so the balance stops at 0 and does
    // not go negative.
    EXPECT_EQ(bob[2]["coins"], 0) << bob[2].dump();
    EXPECT_EQ(bob[2]["shields"], 0);

    const auto pushes = Control(Platform::Http::HttpMethod::Get, "pushes");
    std::vector<std::string> titles;
    for (const auto& push : pushes["pushes"]) titles.push_back(push["title"].get<std::string>() + " | " + push["text"].get<std::string>());
    // The raid's text tells what Alice gained, not the 10 coins Bob lost. Each round starts with a
    // visit, hence the two visit pushes.
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "Someone viewed your profile | Alice visited your territory!",
                          "Alice tried to attack you! | Alice tried to attack you! Get Revenge now!",
                          "Someone viewed your profile | Alice visited your territory!",
                          "Alice raided you! | Alice stole " + std::to_string(raided) + " coins from you in a raid!"}));
}

TEST_F(SocialRunTest, BribesArePaidOnceAndRequestsOfOtherKindsAreIgnored) {
    ASSERT_EQ(Run(dataB, {FacebookLogin("fbB")}).size(), 1u);
    // Taken before any bribe is sent, so that the gain can be worked out exactly at the end.
    const auto bobBefore = Run(dataB, {{{"cmd", "state"}}});
    ASSERT_EQ(bobBefore.size(), 1u);

    auto alice = Run(dataA, {FacebookLogin("fbA"),
                             {{"cmd", "bribe"}, {"op", "send"}, {"friends", {"fbB"}}, {"resource", "Coin"}},
                             {{"cmd", "bribe"}, {"op", "send"}, {"friends", {"fbB"}}, {"resource", "Energy"}}});
    ASSERT_EQ(alice.size(), 3u);
    // Both bribes go to the same friend; they differ in resource, so the second is not held back
    // by the first.
    EXPECT_EQ(alice[1]["recipients"], JsonValue::array({"fbB"})) << alice[1].dump();
    EXPECT_EQ(alice[2]["recipients"], JsonValue::array({"fbB"})) << alice[2].dump();

    // A client of Alice's that writes what it likes into its requests.
    using Platform::Http::HttpMethod;
    auto [loggedIn, token] = Call(HttpMethod::Post, "graph/login", {{"userId", "fbA"}});
    ASSERT_EQ(loggedIn, 200);
    // Four requests that must not show up as bribes: another kind, resource 3, a negative payout,
    // and a payout that is a text.
    for (const char* data : {R"({"AppRequestKind":"INVITE","resource":0,"payout":5000})",
                             R"({"AppRequestKind":"BRIBE","resource":3,"payout":5000})",
                             R"({"AppRequestKind":"BRIBE","resource":0,"payout":-5})",
                             R"({"AppRequestKind":"BRIBE","resource":0,"payout":"abc"})"}) {
        const auto status = Call(HttpMethod::Post, "graph/me/apprequests",
                                 {{"to", {"fbB"}}, {"message", "A bribe"}, {"data", data}}, {}, token["accessToken"]).first;
        // The backend accepts all four, so it is Bob's game that has to leave them out.
        ASSERT_EQ(status, 200) << data;
    }

    const JsonValue fetch = {{"cmd", "bribe"}, {"op", "fetch"}};
    auto bob = Run(dataB, {fetch,
                           {{"cmd", "bribe"}, {"op", "collect"}, {"friend", "fbA"}, {"resource", "Coin"}},
                           {{"cmd", "bribe"}, {"op", "collect"}, {"friend", "fbA"}, {"resource", "Energy"}},
                           fetch,
                           {{"cmd", "state"}}});
    ASSERT_EQ(bob.size(), 5u);
    ASSERT_EQ(bob[0]["fetched"], true) << bob[0].dump();
    const auto& lines = bob[0]["bribes"];
    // Just the two bribes sent by Alice's game, listed by friend and resource, which is also how a
    // collect names them.
    ASSERT_EQ(lines.size(), 2u) << lines.dump();
    EXPECT_EQ(lines[0]["friend"], "fbA");
    EXPECT_EQ(lines[0]["resource"], "Coin");
    EXPECT_EQ(lines[0]["payout"], 5000);
    EXPECT_EQ(lines[1]["resource"], "Energy");
    EXPECT_EQ(lines[1]["payout"], 5);
    EXPECT_EQ(bob[1]["payout"], 5000);
    EXPECT_EQ(bob[2]["payout"], 5);
    EXPECT_EQ(bob[3]["bribes"], JsonValue::array()) << bob[3].dump();
    const int64_t coins = bob[4]["coins"];
    // One payment of 5000; the energy bribe and the four odd requests leave the coins alone.
    EXPECT_EQ(coins, bobBefore[0]["coins"].get<int64_t>() + 5000);

    // After a restart nothing is paid again.
    auto again = Run(dataB, {fetch, {{"cmd", "bribe"}, {"op", "collect"}, {"friend", "fbA"}, {"resource", "Coin"}},
                             {{"cmd", "state"}}});
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0]["bribes"], JsonValue::array()) << again[0].dump();
    // Collecting a bribe that is no longer there pays 0 and leaves the balance as it was.
    EXPECT_EQ(again[1]["payout"], 0);
    EXPECT_EQ(again[2]["coins"], coins);
}

TEST_F(SocialRunTest, AnInstallThroughAnInviteLinkIsConfirmedInTheReferrersInbox) {
    ASSERT_EQ(Run(dataB, {FacebookLogin("fbB")}).size(), 1u);
    // The confirmations that the backend took into Bob's inbox.
    auto delivered = [this] {
        int count = 0;
        const auto log = Control(Platform::Http::HttpMethod::Get, "requests");
        // Dividing by 100 keeps the status class, so 200 and 204 both count and the injected 500
        // does not.
        for (const auto& r : log["requests"])
            if (r["method"] == "POST" && r["path"] == "/user/inbox/fbB" && r["status"].get<int>() / 100 == 2) ++count;
        return count;
    };
    // The first post of the confirmation fails: it is kept and sent at the next start.
    Control(Platform::Http::HttpMethod::Post, "faults", {{"operation", "PostToInbox"}, {"count", 1}, {"status", 500}});
    // The link is opened before the login, when the game does not yet know who the player is; the
    // confirmation can go out after the login.
    auto alice = Run(dataA, {{{"cmd", "deeplink"}, {"channel", "torvale"}, {"referrer", "fbB"}},
                             FacebookLogin("fbA"),
                             {{"cmd", "frames"}, {"count", 120}},
                             {{"cmd", "store"}}});
    ASSERT_EQ(alice.size(), 4u);
    EXPECT_EQ(alice[0]["cached"], true) << alice[0].dump();
    EXPECT_EQ(delivered(), 0);
    // The flag stays true because the post failed: the referral is still waiting in the store.
    EXPECT_EQ(alice[3]["store"]["appsflyer.conversionDataCached"], R"({"v":true})") << alice[3].dump();

    alice = Run(dataA, {{{"cmd", "frames"}, {"count", 120}}, {{"cmd", "store"}}});
    ASSERT_EQ(alice.size(), 2u);
    // Cleared once the post went through, so that later starts do not send it again.
    EXPECT_EQ(alice[1]["store"]["appsflyer.conversionDataCached"], R"({"v":false})") << alice[1].dump();
    // Still one after two starts: the attempt that failed did not count, and the second was not
    // repeated.
    EXPECT_EQ(delivered(), 1);

    // Bob's inbox takes the confirmation and deletes it; nothing of his changes.
    const auto before = Run(dataB, {{{"cmd", "state"}}});
    auto bob = Run(dataB, {{{"cmd", "inbox"}}, {{"cmd", "state"}}, {{"cmd", "inbox"}}});
    ASSERT_EQ(bob.size(), 3u);
    EXPECT_EQ(bob[0]["ok"], true) << bob[0].dump();
    for (const char* field : {"coins", "energy", "shields", "characters", "stars"})
        EXPECT_EQ(bob[1][field], before[0][field]) << field;
    EXPECT_EQ(bob[2]["handled"], 0);

    // A link of the player's own: never sent.
    TempFolder ownDevice;
    // The referrer is the player who logs in afterwards.
    auto own = Run(ownDevice, {{{"cmd", "deeplink"}, {"channel", "torvale"}, {"referrer", "fbA"}},
                               FacebookLogin("fbA"),
                               {{"cmd", "frames"}, {"count", 60}}});
    ASSERT_EQ(own.size(), 3u);
    int toSelf = 0;
    const auto log = Control(Platform::Http::HttpMethod::Get, "requests");
    for (const auto& r : log["requests"])
        if (r["method"] == "POST" && r["path"] == "/user/inbox/fbA") ++toSelf;
    EXPECT_EQ(toSelf, 0);
}

TEST_F(SocialRunTest, AnInviteOfThreeNewPeopleReportsThreeAndExtendsTheStreak) {
    auto friendships = JsonValue::array();
    auto users = JsonValue::array();
    for (const char* id : {"n1", "n2", "n3"}) {
        // hasApp is false for people who do not play yet, the ones an invite is meant for.
        users.push_back({{"id", id}, {"name", std::string("New ") + id}, {"hasApp", false}});
        friendships.push_back(JsonValue::array({"fbA", id}));
    }
    Control(Platform::Http::HttpMethod::Post, "seed", {{"users", users}, {"friendships", friendships}});
    auto alice = Run(dataA, {FacebookLogin("fbA"),
                             {{"cmd", "invite"}, {"op", "start"}, {"outcome", "accept"}, {"recipients", {"n1", "n2", "n3"}}},
                             {{"cmd", "invite"}, {"op", "start"}, {"outcome", "cancel"}}});
    // Answer 1 is the accepted invite and answer 2 the cancelled one.
    ASSERT_EQ(alice.size(), 3u);
    EXPECT_EQ(alice[1]["invited"], true) << alice[1].dump();
    EXPECT_EQ(alice[1]["added"], 3);
    EXPECT_EQ(alice[1]["streak"], 1);
    EXPECT_EQ(alice[2]["invited"], false);
    EXPECT_EQ(alice[2]["added"], 0);
    // The cancelled invite neither extends the streak nor resets it.
    EXPECT_EQ(alice[2]["streak"], 1);
}

}  // namespace
}  // namespace Vorn::Testing
