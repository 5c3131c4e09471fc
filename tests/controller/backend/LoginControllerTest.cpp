/*
 * Runs the whole application against a backend on loopback and checks how it registers, logs in,
 * renews its session and switches accounts. A test first brings the player into a state, usually
 * by registering and then restarting, and clears the recorded requests or log lines that would
 * blur the result. It then triggers one step and lets the application run until the outcome is
 * reached and the network has settled. What counts afterwards is the order of requests, the events
 * fired, the session held in the login model and the lines in the log.
 */
#include "controller/backend/LoginController.h"

#include "controller/ICoinController.h"
#include "controller/api/IApi.h"
#include "controller/backend/Restart.h"
#include "model/api/ILogin.h"
#include "signals/AppFocus.h"
#include "support/OnlineAppFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace Vorn::Controller::Backend {
namespace {

using Testing::LoopbackServer;

// Adds the two starting points most tests share: a player who has just registered, and the same
// player logged in by a later start.
class LoginControllerTest : public Testing::OnlineAppFixture {
protected:
    LoginController& Controller() { return Get<LoginController>(); }

    // A fresh install registers; the run ends with every request answered.
    void Register() {
        Start();
        Controller().Login();
        // The helpers return void because the ASSERT macros require it. A failed one leaves only
        // the helper, and the calling test goes on.
        ASSERT_TRUE(RunUntil([this] { return LoginEnded(); }));
        // The save that follows a registration may still be under way when the login ends, so its
        // answer is awaited as well.
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(HasEvent("Login:true"));
    }

    // The next start of the application logs the registered player in.
    void LogInAgain() {
        Restart();
        // Cleared after the restart and before the login, so the recorded requests begin with
        // those of the second run.
        backend.Server().ClearRequests();
        Controller().Login();
        ASSERT_TRUE(RunUntil([this] { return LoginEnded(); }));
        ASSERT_TRUE(Settle());
    }
};

TEST_F(LoginControllerTest, AFreshInstallRegistersSavesAndThenSavesEveryChange) {
    Register();
    EXPECT_EQ(events, (std::vector<std::string>{"Registered", "Login:true"}));

    auto requests = backend.Server().Requests();
    ASSERT_EQ(Routes(), (std::vector<std::string>{"GET /user/register", "PUT /user/get"}));
    // No session exists before the registration is answered, so the header is missing here and
    // carries the new token from the first save on.
    EXPECT_FALSE(requests[0].HasHeader("X-VORN-HEADER"));
    EXPECT_EQ(requests[0].body, "");
    const auto account = backend.GetAccount("user-1");
    EXPECT_EQ(requests[1].Header("X-VORN-HEADER"), account.token);
    auto body = Json::Value::parse(requests[1].body);
    // Both data fields are strings that contain JSON themselves, hence the second parse.
    auto privateData = Json::Value::parse(body["privateData"].get<std::string>());
    EXPECT_EQ(privateData["Revision"], 1);
    EXPECT_EQ(privateData["Name"], "") << "no Facebook user is logged in";
    EXPECT_EQ(Json::Value::parse(body["publicData"].get<std::string>())["Characters"]["States"].size(), 5u);

    EXPECT_TRUE(Controller().IsRegistered());
    EXPECT_TRUE(Controller().IsLoggedIn());
    EXPECT_EQ(Controller().GetUserId(), "user-1");
    EXPECT_EQ(Get<Model::Api::ILogin>().Secret(), account.secret);
    EXPECT_EQ(Get<Model::Api::ILogin>().SessionToken(), account.token);

    // Every change after the registration is saved, with the next revision each (the saves may
    // overtake one another on the way).
    Get<ICoinController>().Gain(100);
    Get<ICoinController>().Gain(100);
    ASSERT_TRUE(Settle());
    requests = backend.Server().Requests();
    ASSERT_EQ(Routes(), (std::vector<std::string>{"GET /user/register", "PUT /user/get", "PUT /user/get", "PUT /user/get"}));
    // Revision and coins of each save.
    std::set<std::pair<int, int64_t>> saves;
    // Request 0 is the registration, which has no body to parse.
    for (size_t i = 1; i < requests.size(); ++i) {
        const auto saved = Json::Value::parse(requests[i].body);
        saves.emplace(Json::Value::parse(saved["privateData"].get<std::string>())["Revision"].get<int>(),
                      Json::Value::parse(saved["publicData"].get<std::string>())["Coins"].get<int64_t>());
    }
    // Three distinct pairs: no save was sent twice and no revision was lost.
    ASSERT_EQ(saves.size(), 3u);
    // The set is ordered by revision, so its first element is the save made at registration,
    // whatever order the requests arrived in.
    const int64_t registered = saves.begin()->second;
    EXPECT_EQ(saves, (std::set<std::pair<int, int64_t>>{{1, registered}, {2, registered + 100}, {3, registered + 200}}));
}

TEST_F(LoginControllerTest, TheNextStartLogsInWithTheStoredCredentialsThenFetches) {
    Register();
    const auto account = backend.GetAccount("user-1");
    LogInAgain();
    EXPECT_EQ(events, (std::vector<std::string>{"LoginStart", "Login:true"}));

    auto requests = backend.Server().Requests();
    ASSERT_EQ(Routes(), (std::vector<std::string>{"POST /user/login", "GET /user/get"}));
    EXPECT_FALSE(requests[0].HasHeader("X-VORN-HEADER"));
    // Compared as raw text, which also fixes the order of the fields and the client version of 10.
    EXPECT_EQ(requests[0].body, R"({"uid":"user-1","secret":")" + account.secret + R"(","clientVersion":10})");
    EXPECT_EQ(requests[1].Header("X-VORN-HEADER"), backend.GetAccount("user-1").token);
    EXPECT_NE(backend.GetAccount("user-1").token, account.token) << "a new session";
}

TEST_F(LoginControllerTest, FailuresEndWithLoginFalse) {
    struct Case {
        const char* name;
        // Decides which request meets the failure: a registered player sends a login, a new one a
        // registration.
        bool registered;
        int status;
        const char* line;
    };
    const Case cases[] = {
        {"registration refused", false, 500, "Register: HTTP 500"},
        {"login refused", true, 403, "Login: HTTP 403"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.registered) {
            Register();
        } else {
            Start();
        }
        // Switched on only now, since the registration that prepares the second case has to
        // succeed.
        backend.SetFailure(c.status);
        events.clear();
        // Only the registered player needs a new start to reach the login; the other application
        // has just been started and has sent nothing yet.
        if (c.registered) Restart();
        log.Clear();
        Controller().Login();
        ASSERT_TRUE(RunUntil([this] { return LoginEnded(); }));
        EXPECT_TRUE(HasEvent("Login:false"));
        EXPECT_FALSE(HasEvent("Registered"));
        EXPECT_FALSE(Controller().IsLoggedIn());
        EXPECT_GE(log.Count(Platform::LogLevel::Error, c.line), 1);
        // The backend is shared by both cases, so the failure must be lifted before the next one
        // registers.
        backend.SetFailure(0);
        Stop();
    }
}

TEST_F(LoginControllerTest, AFailedFirstFetchEndsWithLoginFalseWhileTheSessionIsHeld) {
    Register();
    Restart();
    // Replaces the answers of the backend: the fetch fails with 503, while any other request, here
    // the login, gets a valid session.
    backend.Server().SetHandler([](const LoopbackServer::Request& request) {
        if (request.method == "GET" && request.path == "/user/get") return LoopbackServer::Answer{503, "{}"};
        return LoopbackServer::Answer{200, R"({"sessionToken":"fresh-token","forceUpdate":false})"};
    });
    Controller().Login();
    ASSERT_TRUE(RunUntil([this] { return LoginEnded(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"LoginStart", "Login:false"}));
    // Login:false therefore does not mean logged out: the token was taken before the fetch failed,
    // and it stays.
    EXPECT_TRUE(Controller().IsLoggedIn());
}

TEST_F(LoginControllerTest, AnUpdateDemandStopsTheLoginWithoutASignalOrFetch) {
    // The demand has to have the same effect whether the login is answered at once or a second
    // later.
    for (auto delay : {std::chrono::milliseconds(0), std::chrono::milliseconds(1000)}) {
        SCOPED_TRACE(delay.count());
        Register();
        // One above the client version of 10, so the backend asks for an update.
        backend.SetMinimumVersion(11);
        backend.SetLoginDelay(delay);
        Restart();
        backend.Server().ClearRequests();
        log.Clear();
        Controller().Login();
        // Waiting for the end of the login would not work here, because neither Login:true nor
        // Login:false is fired.
        ASSERT_TRUE(RunUntil([this] { return Controller().MustForceUpdate(); }));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(events, (std::vector<std::string>{"LoginStart"}));
        EXPECT_EQ(Routes(), (std::vector<std::string>{"POST /user/login"}));
        EXPECT_FALSE(Controller().IsLoggedIn());
        EXPECT_EQ(log.Count(Platform::LogLevel::Info, "Current version >10< is too low!"), 1);
        // Both settings belong to the backend, which lives on into the next round, where the
        // registration must not meet them.
        backend.SetMinimumVersion(0);
        backend.SetLoginDelay({});
        Stop();
    }
}

TEST_F(LoginControllerTest, RegainingTheFocusLogsInOnceOnlyWhileLoggedIn) {
    Register();
    LogInAgain();
    // Kept for comparison, as a renewed login has to bring a different token.
    const std::string before = Get<Model::Api::ILogin>().SessionToken();
    backend.Server().ClearRequests();
    auto& hub = Get<Platform::Signals::SignalHub>();

    hub.Fire(Signals::AppFocus{false});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Routes().empty()) << "losing the focus does nothing";
    hub.Fire(Signals::AppFocus{true});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Routes(), (std::vector<std::string>{"POST /user/login"}));
    const std::string after = backend.GetAccount("user-1").token;
    EXPECT_NE(after, before);
    EXPECT_EQ(Get<Model::Api::ILogin>().SessionToken(), after);
    // These are still the events of the login before; the renewal adds none of its own.
    EXPECT_EQ(events, (std::vector<std::string>{"LoginStart", "Login:true"})) << "no LoginStart, no fetch";

    // Later requests carry the new session.
    Get<ICoinController>().Gain(5);
    ASSERT_TRUE(Settle());
    auto requests = backend.Server().Requests();
    // The renewal and one save, which has to use the token received in between.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method + " " + requests[1].path, "PUT /user/get");
    EXPECT_EQ(requests[1].Header("X-VORN-HEADER"), after);
}

TEST_F(LoginControllerTest, RegainingTheFocusWhileLoggedOutSendsNothing) {
    Start();
    auto& hub = Get<Platform::Signals::SignalHub>();
    hub.Fire(Signals::AppFocus{false});
    // Without a session there is nothing to renew, even when the focus was really lost and
    // regained.
    hub.Fire(Signals::AppFocus{true});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend.Server().RequestCount(), 0u);
}

TEST_F(LoginControllerTest, AReLoginThatDemandsAnUpdateRestartsAfterTakingTheToken) {
    std::vector<int> restarts;
    // Records the request to restart in place of carrying it out. The handler refers to the local
    // vector, so it is removed at the end of the test, before that vector is gone.
    Restart::SetHandler([&](int index) { restarts.push_back(index); });
    Register();
    LogInAgain();
    backend.SetMinimumVersion(11);
    Get<Platform::Signals::SignalHub>().Fire(Signals::AppFocus{true});
    ASSERT_TRUE(Settle());
    // Exactly one restart, asked for with index 0.
    EXPECT_EQ(restarts, (std::vector<int>{0}));
    EXPECT_TRUE(Get<Api::IApi>().MustForceUpdate());
    Restart::SetHandler(nullptr);
}

TEST_F(LoginControllerTest, AFailedReLoginKeepsTheOldSession) {
    Register();
    LogInAgain();
    const std::string token = Get<Model::Api::ILogin>().SessionToken();
    backend.SetFailure(500);
    log.Clear();
    Get<Platform::Signals::SignalHub>().Fire(Signals::AppFocus{true});
    ASSERT_TRUE(Settle());
    // The failure costs one error line; the checks below show that the session is neither dropped
    // nor replaced.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "ReLogin: HTTP 500"), 1);
    EXPECT_TRUE(Controller().IsLoggedIn());
    EXPECT_EQ(Get<Model::Api::ILogin>().SessionToken(), token);
}

TEST_F(LoginControllerTest, AnAccountSwitchNeedsAUserIdAndASecret) {
    Register();
    auto& login = Get<Model::Api::ILogin>();
    const auto secret = login.Secret();
    struct Case {
        std::string id, secret;
    };
    // Either part may be missing, or both. The stored id and secret have to stay as they were, so
    // a refused switch cannot leave a mixture of two accounts.
    for (const auto& c : {Case{"", "s"}, Case{"u", ""}, Case{"", ""}}) {
        log.Clear();
        Controller().ChangeAccount(c.id, c.secret);
        EXPECT_EQ(login.UserId(), "user-1");
        EXPECT_EQ(login.Secret(), secret);
        EXPECT_EQ(log.CountContaining(Platform::LogLevel::Error, "ChangeAccount: refused"), 1);
    }
    Controller().ChangeAccount("user-7", "other-secret");
    EXPECT_EQ(login.UserId(), "user-7");
    EXPECT_EQ(login.Secret(), "other-secret");
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "ChangeAccount: user-7"), 1);
    // The count belongs to the account, so the saves of the new one do not continue that of
    // user-1.
    EXPECT_EQ(store.Get("rev"), "{\"v\":0}") << "the revision starts again";
}

TEST_F(LoginControllerTest, RegistrationAndTheGlobalPlayerId) {
    Start();
    EXPECT_FALSE(Controller().IsRegistered());
    // The user id forms the last part, so before a registration the text simply ends with the
    // dash.
    EXPECT_EQ(Controller().GetPlayerGNIP(), "41-7-1-");
    Get<Model::Api::ILogin>().SetUserId(std::string());
    EXPECT_FALSE(Controller().IsRegistered()) << "an empty id is not a registration";
    Get<Model::Api::ILogin>().SetUserId(std::string("abc"));
    EXPECT_TRUE(Controller().IsRegistered());
    EXPECT_EQ(Controller().GetPlayerGNIP(), "41-7-1-abc");
}

TEST_F(LoginControllerTest, NeitherTheSecretNorATokenIsEverLogged) {
    Register();
    LogInAgain();
    // Together with the two calls above this covers registration, login and renewal, the exchanges
    // in which the secret or a token travels.
    Get<Platform::Signals::SignalHub>().Fire(Signals::AppFocus{true});
    ASSERT_TRUE(Settle());
    const auto account = backend.GetAccount("user-1");
    // An empty secret would be found at position 0 of any line and make the search below
    // meaningless.
    ASSERT_FALSE(account.secret.empty());
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(account.secret), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("-Hk3p"), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace Vorn::Controller::Backend
