/*
 * Checks the HTTP client of the backend against a real server on the loopback interface. The
 * server answers from a map keyed by method and path, and the tests change that map to play other
 * backends. A call on the api returns a promise, Settle pumps the HTTP client until it is settled,
 * and the request the server saw is then compared with a table of operations. The session token
 * taken from one answer shows up as a header on later requests, so the order of the calls within a
 * test matters.
 */
#include "controller/api/OnlineApi.h"

#include "platform/http/CurlHttpClient.h"
#include "platform/log/Log.h"
#include "support/HttpAwait.h"
#include "support/LoopbackServer.h"
#include "tables/ReleaseSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>

namespace Vorn::Controller::Api {
namespace {

using Testing::LoopbackServer;
namespace Rq = Requests;

// Its token, "tok-1", is the one that ExpectRequest looks for in the session header.
constexpr const char* RegisterAnswer = R"({"uid":"u-1","secret":"s-1","sessionToken":"tok-1"})";

// A backend of canned answers by "METHOD path"; anything else is a 404.
class OnlineApiTest : public ::testing::Test {
protected:
    // The order of the members matters: the server's port is part of its base URL, so the server
    // must run before the settings are made, and the api is built from the settings.
    OnlineApiTest()
        : server([this](const LoopbackServer::Request& request) { return Answer(request); }),
          settings(MakeSettings(server.BaseUrl())),
          api(http, settings) {}

    static Tables::ReleaseSettings MakeSettings(std::string baseUrl) {
        Tables::ReleaseSettings settings;
        settings.BackendBaseUrl = std::move(baseUrl);
        return settings;
    }

    // Runs as the server's callback, so the lock keeps it from reading the map while SetAnswer
    // changes it. The answer is returned as a copy, which stays valid once the lock is released.
    LoopbackServer::Answer Answer(const LoopbackServer::Request& request) {
        std::lock_guard lock(mutex);
        auto it = answers.find(request.method + " " + request.path);
        if (it == answers.end()) return {404, ""};
        return it->second;
    }
    // Adds an answer or replaces the one for that key; it holds until it is set again.
    void SetAnswer(const std::string& key, int status, std::string body) {
        std::lock_guard lock(mutex);
        answers[key] = {status, std::move(body)};
    }

    // Requests move only while the HTTP client is pumped, so an online call must go through here
    // before its outcome is read. Rejected promises count as settled too, and callers check which
    // of the two it was.
    template <typename P>
    P Settle(P promise) {
        EXPECT_TRUE(Testing::PumpUntilSettled(http, promise));
        return promise;
    }

    // A failed EXPECT does not stop the test, so an empty list gives a default request instead of
    // calling back() on an empty vector.
    LoopbackServer::Request LastRequest() {
        auto requests = server.Requests();
        EXPECT_FALSE(requests.empty());
        return requests.empty() ? LoopbackServer::Request{} : requests.back();
    }

    Platform::LogCapture log;
    std::mutex mutex;
    // Declared before the server, like the mutex: both exist before the first request can call
    // Answer, and both outlive the server.
    std::map<std::string, LoopbackServer::Answer> answers{
        {"GET /user/register", {200, RegisterAnswer}},
        {"POST /user/login", {200, R"({"sessionToken":"tok-2","forceUpdate":false})"}},
        {"GET /user/get", {200, R"({"privateData":"{}","publicData":"{}","inbox":[]})"}},
        {"PUT /user/get", {200, ""}},
        {"PUT /user/fb", {200, ""}},
        {"POST /user/fblogin", {200, R"({"uid":"u-9","secret":"s-9","sessionToken":"tok-9"})"}},
        {"PUT /user/friends", {200, ""}},
        {"GET /user/lookup/fb7", {200, R"({"publicData":"{}","inbox":[{"seqId":3,"payload":"{}"}]})"}},
        {"POST /user/inbox/fb7", {200, ""}},
        {"DELETE /user/inbox", {200, R"({"inbox":[{"seqId":5,"payload":"p","senderFbId":"fb1","time":17}]})"}},
        {"PUT /user/push", {200, ""}},
        {"POST /user/push/fb7", {200, ""}},
        {"POST /user/payment", {200, ""}},
    };
    LoopbackServer server;
    Platform::Http::CurlHttpClient http;
    Tables::ReleaseSettings settings;
    OnlineApi api;
};

// One row of the table: how to make the call and what the server should then see. withSession
// tells whether the request carries the session header once a session is held.
struct Operation {
    const char* name;
    std::function<Platform::Promise<void>(IApi&)> call;
    const char* method;
    const char* path;
    bool withSession;
    const char* body;  // null: no body
};

// Drops the value of a typed promise, so that calls with different results fit the one function
// type of the table. The outcome, resolved or rejected, is passed on.
template <typename T>
Platform::Promise<void> Void(Platform::Promise<T> promise) {
    return promise.Then([](const auto&) {});
}

// The table is built once, on first use. Its JSON bodies are compared as text, so the order of the
// keys and the lack of blanks count as well.
const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations{
        {"Register", [](IApi& a) { return Void(a.Register()); }, "GET", "/user/register", false, nullptr},
        {"Login", [](IApi& a) { return Void(a.Login({"u-1", "s-1", 10})); }, "POST", "/user/login", false,
         R"({"uid":"u-1","secret":"s-1","clientVersion":10})"},
        {"GetData", [](IApi& a) { return Void(a.GetData()); }, "GET", "/user/get", true, nullptr},
        {"SetData", [](IApi& a) { return a.SetData({"{\"Revision\":1}", "{\"Level\":0}"}); }, "PUT", "/user/get", true,
         R"({"privateData":"{\"Revision\":1}","publicData":"{\"Level\":0}"})"},
        {"SetFacebookId", [](IApi& a) { return a.SetFacebookId({"fb1", "fbtok"}); }, "PUT", "/user/fb", true,
         R"({"fbId":"fb1","fbToken":"fbtok"})"},
        {"FacebookLogin", [](IApi& a) { return Void(a.FacebookLogin({"fb1", "fbtok"})); }, "POST", "/user/fblogin", true,
         R"({"fbId":"fb1","fbToken":"fbtok"})"},
        {"SetFriends", [](IApi& a) { return a.SetFriends({{"fb2", "fb3"}}); }, "PUT", "/user/friends", true,
         R"({"friends":["fb2","fb3"]})"},
        {"GetFriendData", [](IApi& a) { return Void(a.GetFriendData("fb7")); }, "GET", "/user/lookup/fb7", true, nullptr},
        {"PostToInbox", [](IApi& a) { return a.PostToInbox({"{\"action\":1}"}, "fb7"); }, "POST", "/user/inbox/fb7", true,
         R"({"payload":"{\"action\":1}"})"},
        {"DeleteInbox", [](IApi& a) { return Void(a.DeleteInbox({5})); }, "DELETE", "/user/inbox", true, R"({"seqId":5})"},
        {"SetPush", [](IApi& a) { return a.SetPush({"android", "push-token"}); }, "PUT", "/user/push", true,
         R"({"pushSystem":"android","pushId":"push-token"})"},
        {"SendPush", [](IApi& a) { return a.SendPush({"Attack!", "You were hit", 0}, "fb7"); }, "POST", "/user/push/fb7",
         true, R"({"title":"Attack!","text":"You were hit","batch":0})"},
        {"Payment", [](IApi& a) { return a.Payment({"receipt-text"}); }, "POST", "/user/payment", true,
         R"({"receipt":"receipt-text"})"},
    };
    return operations;
}

// The session header is expected only if a session is held and the operation uses one, and its
// value must then be "tok-1". A test that passes true therefore has to keep that token current.
void ExpectRequest(const LoopbackServer::Request& seen, const Operation& op, bool sessionHeld) {
    EXPECT_EQ(seen.method, op.method);
    EXPECT_EQ(seen.path, op.path);
    EXPECT_EQ(seen.body, op.body ? op.body : "");
    if (op.body) {
        EXPECT_EQ(seen.Header("Content-Type"), "application/json");
    }
    bool expectHeader = sessionHeld && op.withSession;
    EXPECT_EQ(seen.HasHeader("X-VORN-HEADER"), expectHeader);
    if (expectHeader) {
        EXPECT_EQ(seen.Header("X-VORN-HEADER"), "tok-1");
    }
    // An inbox post and a push name themselves, so that the backend takes each once when it comes
    // again.
    const bool named = std::string_view(op.name) == "PostToInbox" || std::string_view(op.name) == "SendPush";
    EXPECT_EQ(seen.HasHeader("X-VORN-REQUEST-ID"), named);
    if (named) EXPECT_TRUE(std::regex_match(seen.Header("X-VORN-REQUEST-ID"), std::regex("[0-9a-f]{32}")));
    // Nothing else is ours.
    for (const auto& [name, value] : seen.headers)
        EXPECT_TRUE(name.rfind("x-", 0) != 0 || name == "x-vorn-header" || (named && name == "x-vorn-request-id")) << name;
}

TEST_F(OnlineApiTest, EveryOperationSendsItsRequestWithoutASessionFirst) {
    for (const auto& op : Operations()) {
        // These two would open a session, and the operations after them would then carry the
        // header that this test expects to be missing.
        if (std::string(op.name) == "Register" || std::string(op.name) == "Login") continue;
        SCOPED_TRACE(op.name);
        auto done = Settle(op.call(api));
        EXPECT_TRUE(done.IsResolved()) << (done.IsRejected() ? done.GetError().message : "");
        ExpectRequest(LastRequest(), op, false);
    }
    // FacebookLogin was among the calls and its answer held a token, yet no session came of it.
    EXPECT_FALSE(api.LoggedIn());
}

TEST_F(OnlineApiTest, EveryOperationButRegisterAndLoginCarriesTheSession) {
    ASSERT_TRUE(Settle(api.Register()).IsResolved());
    ASSERT_TRUE(api.LoggedIn());
    // Login is itself a row of the table and its token replaces the one held. The usual answer
    // would bring "tok-2"; this one keeps "tok-1" for the rows after it.
    SetAnswer("POST /user/login", 200, R"({"sessionToken":"tok-1","forceUpdate":false})");
    for (const auto& op : Operations()) {
        SCOPED_TRACE(op.name);
        auto done = Settle(op.call(api));
        EXPECT_TRUE(done.IsResolved()) << (done.IsRejected() ? done.GetError().message : "");
        ExpectRequest(LastRequest(), op, true);
    }
}

// Each post and push has an id of its own: the backend takes two of the same message twice.
TEST_F(OnlineApiTest, EveryInboxPostAndPushHasARequestIdOfItsOwn) {
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Settle(api.PostToInbox({"{\"action\":1}"}, "fb7")).IsResolved());
        ids.insert(LastRequest().Header("X-VORN-REQUEST-ID"));
        ASSERT_TRUE(Settle(api.SendPush({"Attack!", "You were hit", 0}, "fb7")).IsResolved());
        ids.insert(LastRequest().Header("X-VORN-REQUEST-ID"));
    }
    // Three rounds of one post and one push give six ids; a set drops duplicates, so its size is 6
    // only if they all differ.
    EXPECT_EQ(ids.size(), 6u);
}

TEST_F(OnlineApiTest, ASessionReplacesThePreviousOne) {
    auto registered = Settle(api.Register());
    ASSERT_TRUE(registered.IsResolved());
    EXPECT_EQ(registered.GetValue(), (Responses::Register{"u-1", "s-1", "tok-1"}));
    auto login = Settle(api.Login({"u-1", "s-1", 10}));
    ASSERT_TRUE(login.IsResolved());
    EXPECT_EQ(login.GetValue(), (Responses::Login{"tok-2", false}));
    // Sent only to see which token the next request carries: that of the login, not that of the
    // registration.
    Settle(api.GetData());
    EXPECT_EQ(LastRequest().Header("X-VORN-HEADER"), "tok-2");
}

TEST_F(OnlineApiTest, AnUpdateDemandResolvesAndKeepsTheOldHeader) {
    ASSERT_TRUE(Settle(api.Register()).IsResolved());
    // An empty token is accepted here because the answer demands an update; without the demand it
    // makes a login fail.
    SetAnswer("POST /user/login", 200, R"({"sessionToken":"","forceUpdate":true})");
    auto login = Settle(api.Login({"u-1", "s-1", 10}));
    ASSERT_TRUE(login.IsResolved());
    EXPECT_TRUE(login.GetValue().forceUpdate);
    EXPECT_TRUE(api.MustForceUpdate());
    // The demand ends the logged-in state, yet the request below still carries the token from the
    // registration.
    EXPECT_FALSE(api.LoggedIn());
    Settle(api.GetData());
    EXPECT_EQ(LastRequest().Header("X-VORN-HEADER"), "tok-1");

    // A later login without the demand does not clear it.
    SetAnswer("POST /user/login", 200, R"({"sessionToken":"tok-3","forceUpdate":false})");
    Settle(api.Login({"u-1", "s-1", 10}));
    // The demand lasts for the life of this api object, even after a login that brings a new
    // token.
    EXPECT_TRUE(api.MustForceUpdate());
}

TEST_F(OnlineApiTest, FacebookLoginStoresNoSession) {
    auto answer = Settle(api.FacebookLogin({"fb1", "fbtok"}));
    ASSERT_TRUE(answer.IsResolved());
    // The caller gets the full record, token included; the api itself keeps nothing of it, as the
    // missing header below shows.
    EXPECT_EQ(answer.GetValue(), (Responses::Register{"u-9", "s-9", "tok-9"}));
    EXPECT_FALSE(api.LoggedIn());
    Settle(api.GetData());
    EXPECT_FALSE(LastRequest().HasHeader("X-VORN-HEADER"));
}

TEST_F(OnlineApiTest, AnswersAreDecodedIntoTheirRecords) {
    auto inbox = Settle(api.DeleteInbox({5}));
    ASSERT_TRUE(inbox.IsResolved());
    EXPECT_EQ(inbox.GetValue().inbox, (std::vector<Responses::InboxItem>{{5, "p", "fb1", 17}}));
    auto friendData = Settle(api.GetFriendData("fb7"));
    ASSERT_TRUE(friendData.IsResolved());
    EXPECT_EQ(friendData.GetValue().inbox, (std::vector<Responses::FriendInboxItem>{{3, "{}"}}));
}

TEST_F(OnlineApiTest, IdsInPathsAreOneEncodedSegmentAndEmptyOnesAreRefused) {
    struct Case {
        std::string id;
        std::string target;
    };
    // The target is compared as it was sent, before decoding. A slash inside an id becomes %2F and
    // so cannot split the path, and ".." becomes %2E%2E and so is not taken for a step up. The two
    // UTF-8 bytes of one accented letter are encoded one by one.
    const Case cases[] = {
        {"fb7", "/user/lookup/fb7"},
        {"a/b c", "/user/lookup/a%2Fb%20c"},
        {"..", "/user/lookup/%2E%2E"},
        {"x?y#z&", "/user/lookup/x%3Fy%23z%26"},
        {"Z-_~9", "/user/lookup/Z-_~9"},
        {"\xc3\xa9", "/user/lookup/%C3%A9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Settle(api.GetFriendData(c.id));
        EXPECT_EQ(LastRequest().target, c.target);
    }

    // Forgets the lookups above, so that the count at the end covers the refused calls alone.
    server.ClearRequests();
    struct Refused {
        const char* line;
        std::function<Platform::Promise<void>()> call;
    };
    const Refused refused[] = {
        {"GetFriendData: refused an empty Facebook id", [&] { return Void(api.GetFriendData("")); }},
        {"PostToInbox: refused an empty Facebook id", [&] { return api.PostToInbox({"{}"}, ""); }},
        {"SendPush: refused an empty Facebook id", [&] { return api.SendPush({"t", "x", 0}, ""); }},
    };
    for (const auto& r : refused) {
        // Not passed to Settle: a refusal is there as soon as the call returns, without any
        // traffic.
        auto done = r.call();
        EXPECT_TRUE(done.IsRejected());
        EXPECT_EQ(log.Count(Platform::LogLevel::Error, r.line), 1) << r.line;
    }
    // Gives a request that was queued by mistake the chance to go out before the count is taken.
    http.Pump();
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(OnlineApiTest, OnlyVisibleTokensOfAtMost512BytesBecomeTheSession) {
    struct Case {
        const char* name;
        std::string token;
        bool accepted;
    };
    // The tokens are pasted into a JSON text, so "\\r\\n" reaches the decoder as an escape and
    // turns into a real line break only there. The check must thus look at the decoded token. The
    // lengths 512 and 513 mark both sides of the limit.
    const Case cases[] = {
        {"plain", "abcDEF123-_.~+/=", true},
        {"512 bytes", std::string(512, 't'), true},
        {"513 bytes", std::string(513, 't'), false},
        {"empty", "", false},
        {"a blank", "ab cd", false},
        {"a line break", "ab\\r\\nX-Injected: 1", false},
        {"a tab", "ab\\tcd", false},
        {"a control character", "ab\\u0001cd", false},
        {"not ASCII", "ab\\u00e9cd", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // A new api for each case, so that no token accepted earlier can supply the header checked
        // below.
        OnlineApi fresh(http, settings);
        SetAnswer("GET /user/register", 200, R"({"uid":"u-1","secret":"s-1","sessionToken":")" + c.token + "\"}");
        auto answer = Settle(fresh.Register());
        EXPECT_EQ(answer.IsResolved(), c.accepted);
        EXPECT_EQ(fresh.LoggedIn(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(log.CountContaining(Platform::LogLevel::Error, "Register: "), 1);
        }

        // The same token now comes by way of a login. If both answers are refused no token is held
        // at all, and GetData goes out without the header.
        SetAnswer("POST /user/login", 200, R"({"sessionToken":")" + c.token + R"(","forceUpdate":false})");
        auto login = Settle(fresh.Login({"u", "s", 1}));
        EXPECT_EQ(login.IsResolved(), c.accepted);
        Settle(fresh.GetData());
        EXPECT_EQ(LastRequest().HasHeader("X-VORN-HEADER"), c.accepted);
        EXPECT_FALSE(LastRequest().HasHeader("X-Injected"));
    }
}

TEST_F(OnlineApiTest, AnswersThatDoNotDecodeAreFailures) {
    struct Case {
        const char* key;
        const char* body;
        std::function<Platform::Promise<void>(IApi&)> call;
        const char* line;
    };
    // Two kinds of failure are told apart. An answer that parses but has a needed field missing or
    // empty "lacks" it; broken JSON, a body that is not an object, or a field of the wrong type
    // "does not decode". An empty uid falls under the first, a forceUpdate of "no" under the
    // second.
    const Case cases[] = {
        {"GET /user/register", R"({"uid":"u-1","sessionToken":"tok"})", [](IApi& a) { return Void(a.Register()); },
         "Register: the answer lacks uid, secret or sessionToken"},
        {"GET /user/register", R"({"uid":"","secret":"s","sessionToken":"tok"})", [](IApi& a) { return Void(a.Register()); },
         "Register: the answer lacks uid, secret or sessionToken"},
        {"GET /user/register", "[1,2]", [](IApi& a) { return Void(a.Register()); }, "Register: the answer does not decode"},
        {"POST /user/login", R"({"forceUpdate":false})", [](IApi& a) { return Void(a.Login({"u", "s", 1})); },
         "Login: the answer lacks sessionToken"},
        {"POST /user/login", R"({"sessionToken":"t","forceUpdate":"no"})", [](IApi& a) { return Void(a.Login({"u", "s", 1})); },
         "Login: the answer does not decode"},
        {"GET /user/get", "<html>", [](IApi& a) { return Void(a.GetData()); }, "GetData: the answer does not decode"},
        {"GET /user/get", R"({"privateData":5})", [](IApi& a) { return Void(a.GetData()); }, "GetData: the answer does not decode"},
        {"GET /user/get", R"({"inbox":[{"seqId":"x"}]})", [](IApi& a) { return Void(a.GetData()); }, "GetData: the answer does not decode"},
        {"DELETE /user/inbox", "", [](IApi& a) { return Void(a.DeleteInbox({1})); }, "DeleteInbox: the answer does not decode"},
        {"GET /user/lookup/fb7", "null", [](IApi& a) { return Void(a.GetFriendData("fb7")); }, "GetFriendData: the answer does not decode"},
        {"POST /user/fblogin", "{}", [](IApi& a) { return Void(a.FacebookLogin({"f", "t"})); },
         "FacebookLogin: the answer lacks uid, secret or sessionToken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        log.Clear();
        // The status stays 200, so the failure can come only from the body.
        SetAnswer(c.key, 200, c.body);
        OnlineApi fresh(http, settings);
        auto done = Settle(c.call(fresh));
        EXPECT_TRUE(done.IsRejected());
        // Half an answer opens no session: the first row holds a valid token but no secret.
        EXPECT_FALSE(fresh.LoggedIn());
        EXPECT_EQ(log.Count(Platform::LogLevel::Error, c.line), 1);
    }
}

TEST_F(OnlineApiTest, AnswersWithoutARecordIgnoreTheirBody) {
    // SetData has no result to decode, so the status alone decides.
    SetAnswer("PUT /user/get", 200, "not json at all");
    EXPECT_TRUE(Settle(api.SetData({"{}", "{}"})).IsResolved());
}

TEST_F(OnlineApiTest, FailuresAreLoggedWithTheOperationNameExceptSetFacebookId) {
    // The body explains the error, but the promise's message is made from the status alone: "HTTP
    // 500".
    for (auto& [key, answer] : answers) answer = {500, "{\"error\":\"boom\"}"};
    for (const auto& op : Operations()) {
        SCOPED_TRACE(op.name);
        log.Clear();
        auto done = Settle(op.call(api));
        EXPECT_TRUE(done.IsRejected());
        EXPECT_EQ(done.GetError().message, "HTTP 500");
        // SetFacebookId is rejected like the others but leaves the log empty.
        int expected = std::string(op.name) == "SetFacebookId" ? 0 : 1;
        EXPECT_EQ(log.Count(Platform::LogLevel::Error, std::string(op.name) + ": HTTP 500"), expected);
        // Counts the lines of every level, so a second report of the same failure would show up
        // here.
        EXPECT_EQ(log.Lines().size(), static_cast<size_t>(expected));
    }
}

TEST(OnlineApiEncodingTest, PathSegments) {
    EXPECT_EQ(OnlineApi::EncodePathSegment("abcXYZ019-_~"), "abcXYZ019-_~");
    // The dot is encoded too, which keeps "." and ".." from acting as path steps. The percent sign
    // becomes %25, so an id that is already encoded would be encoded a second time.
    EXPECT_EQ(OnlineApi::EncodePathSegment("a.b/c%d"), "a%2Eb%2Fc%25d");
    // Encoding lets an empty id pass; it is the operations that refuse it.
    EXPECT_EQ(OnlineApi::EncodePathSegment(""), "");
}

}  // namespace
}  // namespace Vorn::Controller::Api
