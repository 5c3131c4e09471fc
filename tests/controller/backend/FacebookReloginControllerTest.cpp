/*
 * Checks how a Facebook login can move the game to the account that the backend knows for that
 * Facebook user. The scripted api records the calls and lets a test supply the answers, while a
 * fake Facebook controller logs in by means of a timer. An answer with another user id replaces
 * the stored credentials and leads to a restart at the end of the frame; the same id or an empty
 * answer leaves the account alone.
 */
#include "controller/backend/FacebookReloginController.h"

#include "controller/backend/LoginController.h"
#include "controller/backend/Restart.h"
#include "controller/facebook/FakeFacebookController.h"
#include "controller/facebook/FakeFacebookFriends.h"
#include "model/FacebookId.h"
#include "model/api/ILogin.h"
#include "platform/promise/PromiseTimer.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/Login.h"
#include "support/AppFixture.h"
#include "support/ScriptedApi.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Controller::Api::Responses::Register;

class FacebookReloginControllerTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        // The app has to be started first, as the objects used below are resolved from it.
        Start();
        auto& hub = Get<Platform::Signals::SignalHub>();
        friendsOfFake = std::make_unique<Controller::Facebook::FakeFacebookFriends>(hub);
        facebook = std::make_unique<Controller::Facebook::FakeFacebookController>(hub, timer, *friendsOfFake);
        Get<Model::FacebookId>().SetId("fbB");
        Get<Model::FacebookId>().SetToken("tokB");
        // uid-new is the account in use when a test begins, and answers are judged against it.
        Get<Controller::Backend::LoginController>().ChangeAccount("uid-new", "secret-new");
        relogin = std::make_unique<Controller::Backend::FacebookReloginController>(
            hub, api, *facebook, Get<Model::FacebookId>(), Get<Controller::Backend::LoginController>());
        Controller::Backend::Restart::SetHandler([this](int index) { restarts.push_back(index); });
    }
    // The handler is set through a static call and captures this fixture, so it is cleared before
    // the fixture is destroyed.
    void TearDown() override { Controller::Backend::Restart::SetHandler({}); }

    void FacebookLogin() {
        facebook->Login();
        // The fake controller runs on this timer and nothing else in the fixture advances it.
        timer.Update(2.5);
    }

    Platform::PromiseTimer timer;
    Testing::ScriptedApi api;
    std::unique_ptr<Controller::Facebook::FakeFacebookFriends> friendsOfFake;
    std::unique_ptr<Controller::Facebook::FakeFacebookController> facebook;
    std::unique_ptr<Controller::Backend::FacebookReloginController> relogin;
    std::vector<int> restarts;
};

TEST_F(FacebookReloginControllerTest, AnotherAccountOfTheFacebookUserIsTakenOver) {
    relogin->Initialize();
    EXPECT_TRUE(api.calls.empty());  // nobody is logged in to Facebook yet
    FacebookLogin();
    ASSERT_EQ(api.calls, std::vector<std::string>{"FacebookLogin"});
    EXPECT_EQ(api.bodies[0], R"({"fbId":"fbB","fbToken":"tokB"})");
    api.Answer(api.facebookLogins, Register{"uid-old", "secret-old", "session"});
    EXPECT_EQ(Get<Model::Api::ILogin>().UserId(), std::optional<std::string>("uid-old"));
    EXPECT_EQ(Get<Model::Api::ILogin>().Secret(), std::optional<std::string>("secret-old"));
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "Relogin old account now"), 1);
    EXPECT_FALSE(log.Contains("secret-old"));
    EXPECT_FALSE(log.Contains("tokB"));
    // The restart comes at the end of the frame.
    Frame();
    EXPECT_EQ(restarts, std::vector<int>{0});
}

TEST_F(FacebookReloginControllerTest, TheSameAccountOrAnEmptyAnswerChangesNothing) {
    // Initialize is not called here: the controller reacts to signals from its construction on.
    FacebookLogin();
    // The secret differs, but the user id is the same, so there is no reason to restart.
    api.Answer(api.facebookLogins, Register{"uid-new", "whatever", "s"});
    // With Facebook already logged in, the backend login signal alone brings the second request.
    Get<Platform::Signals::SignalHub>().Fire(Vorn::Signals::Backend::Login{true});
    api.Answer(api.facebookLogins, Register{"", "", ""});
    // Without a backend session the next signal must cause no request, so the count stays at two.
    api.loggedIn = false;
    Get<Platform::Signals::SignalHub>().Fire(Vorn::Signals::Backend::Login{true});
    Frame();
    EXPECT_EQ(api.calls.size(), 2u);
    EXPECT_EQ(Get<Model::Api::ILogin>().UserId(), std::optional<std::string>("uid-new"));
    EXPECT_TRUE(restarts.empty());
}

}  // namespace
