/*
 * Tests how an install that came through an AppsFlyer invite link is confirmed, and how the
 * player's own invite link is requested. Conversion data goes from the SDK object through the
 * handler into the model, and leaves as an Accepted signal that the fixture collects in `sent`.
 * The failure and success signals return over the same hub and decide whether the cached
 * confirmation is kept or cleared. Start() does not empty `sent`, so the expected sizes add up
 * over the restarts within a test.
 */
#include "view/appsflyer/AppsflyerConversionDataHandler.h"

#include "controller/InviteLinkController.h"
#include "model/AppsflyerConversionDataModel.h"
#include "model/InviteLink.h"
#include "platform/services/appsflyer/StandInAppsflyerSdk.h"
#include "signals/AppsfylerInviteDeepLinkAcceptedFailure.h"
#include "signals/AppsfylerInviteDeepLinkAcceptedSuccess.h"
#include "signals/backend/Login.h"
#include "support/FacebookControllerWorld.h"
#include "view/appsflyer/AppsflyerInviteLink.h"
#include "vocabulary/AppsfylerInviteDeepLinkAccepted.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Vorn;
using Platform::LogLevel;
using View::Appsflyer::AppsflyerConversionDataHandler;
using Accepted = Signals::AppsfylerInviteDeepLinkAccepted;

// alice installed through an invite link; the handler runs as at the start of the game.
class AppsflyerConversionDataHandlerTest : public Testing::FacebookControllerWorld {
protected:
    AppsflyerConversionDataHandlerTest() {
        hub.Declare<Accepted>(Platform::Signals::Subscribers::Optional);
        hub.Declare<Signals::AppsfylerInviteDeepLinkAcceptedFailure>();
        hub.Declare<Signals::AppsfylerInviteDeepLinkAcceptedSuccess>();
        hub.Declare<Signals::Backend::Login>(Platform::Signals::Subscribers::Optional);
        onSent = hub.Subscribe<Accepted>([this](const Accepted& s) { sent.push_back(s); });
        Frames();
    }
    // A start of the game: the model read again, AppsFlyer started afresh with the install's data.
    void Start(std::optional<std::map<std::string, std::string>> conversion = std::nullopt) {
        // The handler was built with references to the SDK object and the model, so it must go
        // before either of them is replaced.
        handler.reset();
        appsflyer = std::make_unique<Platform::Services::StandInAppsflyerSdk>();
        // Without conversion data the SDK object has no install to report, so whatever is sent
        // after such a start comes from the state the model kept.
        if (conversion) appsflyer->SetInstallConversion(*conversion);
        model = std::make_unique<Model::AppsflyerConversionDataModel>();
        handler = std::make_unique<AppsflyerConversionDataHandler>(
            hub, *facebook, *model, facebookId, *appsflyer, AppsflyerConversionDataHandler::Settings{"0123456789abcdefghijkl"});
        handler->Initialize();
        // The SDK object advances only when pumped, so the expectations that follow Start() rest
        // on these turns having run after Initialize().
        for (int i = 0; i < 3; ++i) appsflyer->Pump();
    }

    std::unique_ptr<Platform::Services::StandInAppsflyerSdk> appsflyer;
    std::unique_ptr<Model::AppsflyerConversionDataModel> model;
    // Declared after the SDK object and the model, so it is destroyed before them at teardown too.
    std::unique_ptr<AppsflyerConversionDataHandler> handler;
    Platform::Signals::Connection onSent;
    std::vector<Accepted> sent;
};

TEST_F(AppsflyerConversionDataHandlerTest, AnInviteInstallIsConfirmedAfterTheFacebookLoginUntilItArrives) {
    Start({{{"channel", "torvale"}, {"referrer", "bob"}, {"af_status", "Non-organic"}}});
    EXPECT_EQ(log.Count(LogLevel::Info, "Started conversion data handler"), 1);
    EXPECT_TRUE(model->IsSignalCached());
    EXPECT_TRUE(sent.empty());  // nobody logged in yet

    LogInThroughGame("alice");
    ASSERT_EQ(sent, (std::vector<Accepted>{{"torvale", "bob"}}));
    hub.Fire(Signals::Backend::Login{true});  // under way: not sent twice
    EXPECT_EQ(sent.size(), 1u);

    // The post failed: kept for the next login or start.
    hub.Fire<Signals::AppsfylerInviteDeepLinkAcceptedFailure>();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Could not send confirmation payload"), 1);
    // The Facebook login from above still holds, so the cached confirmation goes out during the
    // start itself and the count rises from 1 to 2.
    Start();
    ASSERT_EQ(sent.size(), 2u);
    hub.Fire<Signals::AppsfylerInviteDeepLinkAcceptedFailure>();
    hub.Fire(Signals::Backend::Login{true});  // the backend session is back: tried again
    ASSERT_EQ(sent.size(), 3u);
    hub.Fire<Signals::AppsfylerInviteDeepLinkAcceptedSuccess>();
    // Success clears both the flag and the cached signal, which is why the restart and login below
    // leave the count at 3.
    EXPECT_FALSE(model->IsSignalCached());
    EXPECT_EQ(model->CachedDirectInviteSignal(), Accepted{});
    Start();
    hub.Fire(Signals::Backend::Login{true});
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(AppsflyerConversionDataHandlerTest, NoConfirmationToOneselfNorForDataThatNamesNoFacebookId) {
    // `cached` is the flag expected after Start(). The player's own link is cached and merely not
    // sent, while the other rows are not cached at all.
    struct Case {
        std::map<std::string, std::string> data;
        bool cached;
    };
    const Case cases[] = {
        {{{"channel", "torvale"}, {"referrer", "alice"}}, true},   // the player's own link
        {{{"channel", "torvale"}, {"referrer", "../user/get"}}, false},
        {{{"channel", "torvale"}, {"referrer", ""}}, false},
        {{{"channel", "torvale"}}, false},
        {{{"af_status", "Organic"}}, false},
    };
    // Logged in before the first start, so an empty `sent` cannot be explained by a missing login.
    LogInThroughGame("alice");
    for (const auto& c : cases) {
        // The flag outlives the model object, so a temporary one resets it. Otherwise the true
        // left by the first row would still be there in the second, which expects false.
        Model::AppsflyerConversionDataModel().SetIsSignalCached(false);
        Start(c.data);
        EXPECT_EQ(model->IsSignalCached(), c.cached);
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(AppsflyerConversionDataHandlerTest, InviteLinkIsAskedForOnceAfterTheFacebookLogin) {
    Start();
    Model::InviteLink link;
    Controller::InviteLinkController links(link);
    auto component = std::make_unique<View::Appsflyer::AppsflyerInviteLink>(hub, links, *facebook, facebookId,
                                                                          *appsflyer, "tmpl");
    // Initializing before the login only logs the warning. The same component then makes its query
    // once the login comes, with no second Initialize().
    component->Initialize();
    EXPECT_EQ(log.Count(LogLevel::Warning, "cannot create invite link before fb connected"), 1);
    LogInThroughGame("alice");
    appsflyer->Pump();
    ASSERT_TRUE(links.IsLinkGenerated());
    EXPECT_EQ(*links.Url(), "https://vorn.invalid/invite/tmpl?channel=torvale&referrer=alice");
    EXPECT_EQ(log.Count(LogLevel::Info, "query invite link"), 1);

    // The controller outlives the component and still holds the URL, so the new component logs
    // that link and the query count stays at 1.
    component = std::make_unique<View::Appsflyer::AppsflyerInviteLink>(hub, links, *facebook, facebookId, *appsflyer,
                                                                       "tmpl");
    component->Initialize();
    EXPECT_EQ(log.Count(LogLevel::Info, "invite link: " + *links.Url()), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "query invite link"), 1);
}

}  // namespace
