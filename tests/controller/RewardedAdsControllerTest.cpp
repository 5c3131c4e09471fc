/*
 * Runs rewarded ads through the whole game and checks what is reported for each way a show can
 * end. Launch brings the game up on the kept store and subscribes to the ad signals; Watch then
 * chooses a result, asks for an ad and runs the frames that bring it to its end. The reports
 * collect in finishes, each with two flags, whether the ad was completed and whether it was the
 * first, and the tests read them in order. Launch has to come before Watch, because the
 * subscriptions belong to the hub of the current run.
 */
#include "controller/RewardedAdsController.h"

#include "model/RewardedAdData.h"
#include "platform/services/StandInServices.h"
#include "platform/signals/SignalHub.h"
#include "signals/ads/AdFinished.h"
#include "signals/ads/AdReady.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Platform::LogLevel;
using Platform::Services::ShowResult;
using Platform::Services::StandInAdService;
using Signals::Ads::AdFinished;

// The whole game with the stand-in ad service; a restart keeps the store, as the device does.
class RewardedAdsControllerTest : public Testing::AppFixture {
protected:
    // Lets go of the connections to the previous run's hub before Restart replaces it. The lists
    // and counters are not reset, so finishes and readies add up over several launches in one
    // test.
    void Launch() {
        connections.clear();
        Restart();
        auto& hub = Get<Platform::Signals::SignalHub>();
        connections.push_back(hub.Subscribe<AdFinished>([this](const AdFinished& f) { finishes.push_back(f); }));
        connections.push_back(hub.Subscribe<Signals::Ads::AdReady>([this] { ++readies; }));
        Frame();  // the service's first ad is ready
    }

    // Shows an ad to its end with the given result; the ad service needs a frame for each step.
    void Watch(ShowResult result) {
        Get<StandInAdService>().SetNextResult(result);
        Get<Controller::IAds>().ShowAd();
        for (int i = 0; i < 3; ++i) Frame();
    }

    // As on a fresh install: no ad ever watched.
    void ForgetAds() {
        // Written straight to the store, past the running model, so it counts from the next Launch
        // on; the loops below therefore call ForgetAds first.
        store.Set("AdDataLastAdTime", R"({"v":0})");
        store.Set("AdDataIsFirstAd", R"({"v":true})");
        finishes.clear();
    }

    std::vector<AdFinished> finishes;
    int readies = 0;
    std::vector<Platform::Signals::Connection> connections;
};

TEST_F(RewardedAdsControllerTest, StartsTheServiceWithTheGameIdOutOfDebugMode) {
    Launch();
    const auto& service = Get<StandInAdService>();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_FALSE(service.DebugMode());
    EXPECT_EQ(service.GameId(), assets->ServiceSettings.AdsGameId);
    EXPECT_EQ(readies, 1);
    EXPECT_TRUE(Get<Controller::IAds>().AdAvailable());
}

TEST_F(RewardedAdsControllerTest, TheFirstCompletedAdOfTheDayIsFirstAndTheNextIsNot) {
    Launch();
    Watch(ShowResult::Finished);
    Watch(ShowResult::Finished);
    // An assert rather than an expect, since the lines below index into the list.
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(finishes[0], (AdFinished{true, true}));
    EXPECT_EQ(finishes[1], (AdFinished{true, false}));
    EXPECT_EQ(log.Count(LogLevel::Info, "OnAdsDidStart: rewardedVideo"), 2);
    // One from Launch and one after each of the two ads.
    EXPECT_EQ(readies, 3);  // a new ad after each
}

TEST_F(RewardedAdsControllerTest, ARestartDecidesTheFlagByTheTwentyFourHourWindow) {
    struct Case {
        double hoursLater;
        bool first;
    };
    for (const Case& c : {Case{25, true}, Case{23, false}}) {
        ForgetAds();
        Launch();
        Watch(ShowResult::Finished);
        // After 25 hours the window has passed and the next ad is a first one again; after 23
        // hours it is not. The flag is settled at launch, which is why the model is checked before
        // another ad is shown.
        clock.AdvanceSeconds(c.hoursLater * 3600);
        Launch();
        EXPECT_EQ(Get<Model::RewardedAdData>().IsFirstAd(), c.first) << c.hoursLater;
        Watch(ShowResult::Finished);
        // The report from before the second Launch is still in the list, so index 1 belongs to the
        // second run.
        ASSERT_EQ(finishes.size(), 2u);
        EXPECT_EQ(finishes[1].IsFirstAd, c.first) << c.hoursLater;
    }
}

TEST_F(RewardedAdsControllerTest, ASkippedOrFailedAdPaysNothingAndKeepsTheFlag) {
    for (const auto result : {ShowResult::Skipped, ShowResult::Failed}) {
        ForgetAds();
        Launch();
        Watch(result);
        ASSERT_EQ(finishes.size(), 1u);
        // The second flag is still true: a show that was not completed uses up neither the flag
        // nor the stored time, so the completed ad after it counts as the first.
        EXPECT_EQ(finishes[0], (AdFinished{false, true}));
        EXPECT_TRUE(Get<Model::RewardedAdData>().IsFirstAd());
        EXPECT_EQ(Get<Model::RewardedAdData>().LastAdTime(), 0.0);
        Watch(ShowResult::Finished);
        EXPECT_EQ(finishes[1], (AdFinished{true, true}));
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "OnAdsDidFinish: Skipped"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "OnAdsDidFinish: Failed"), 1);
}

TEST_F(RewardedAdsControllerTest, OneFinishIsAcceptedPerShow) {
    Launch();
    auto& controller = Get<Controller::RewardedAdsController>();
    // Called on the controller directly, past the service, to deliver a finish that belongs to no
    // show.
    controller.OnAdsDidFinish("rewardedVideo", ShowResult::Finished);  // nobody asked for an ad
    Watch(ShowResult::Finished);
    controller.OnAdsDidFinish("rewardedVideo", ShowResult::Finished);  // the same show again
    ASSERT_EQ(finishes.size(), 1u);
    // Both stray calls are counted, the one before the show and the one after its finish was
    // accepted.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "without a show in progress"), 2);
}

TEST_F(RewardedAdsControllerTest, ServiceErrorsAreLoggedAndEndTheShow) {
    Launch();
    Get<StandInAdService>().FailNextShow("no fill");
    Get<Controller::IAds>().ShowAd();
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "no fill"), 1);
    EXPECT_TRUE(finishes.empty());
    // Had the error left the show open or blocked the next one, this ad would not bring exactly
    // one report.
    Watch(ShowResult::Finished);
    EXPECT_EQ(finishes.size(), 1u);
}

}  // namespace
