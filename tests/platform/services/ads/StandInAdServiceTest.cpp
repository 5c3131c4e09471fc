/*
 * Drives an ad service frame by frame and compares the listener's calls with an expected list. An
 * ad goes from ready through start to finish, after which the next one loads; Initialize begins
 * this cycle and Pump moves it on. Without a player the service ends the ad itself, with the
 * result set beforehand, while with one the ad lasts until the player's callback is called.
 * Missing fill and a daily cap both show as no ready ad and a refused Show.
 */
#include "platform/services/ads/StandInAdService.h"

#include "platform/ManualClock.h"
#include "platform/json/Record.h"
#include "platform/services/ads/IAdsListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Vorn::Platform::Services;

// Puts the different calls into one list of texts, so their order relative to each other can be
// compared.
class Listener final : public IAdsListener {
public:
    void OnAdsReady(const std::string& p) override { events.push_back("ready:" + p); }
    void OnAdsDidStart(const std::string& p) override { events.push_back("start:" + p); }
    void OnAdsDidFinish(const std::string& p, ShowResult r) override {
        events.push_back("finish:" + p + ":" + std::string(Vorn::Json::EnumName(r)));
    }
    void OnAdsDidError(const std::string& m) override { events.push_back("error:" + m); }
    std::vector<std::string> events;
};

TEST(StandInAdServiceTest, AnAdIsReadyThenStartsAndFinishesOneFrameApart) {
    StandInAdService service;
    Listener listener;
    service.AddListener(listener);
    service.Show();  // before the start
    service.Initialize("3718202");
    EXPECT_FALSE(service.IsReady());
    service.Pump();
    EXPECT_TRUE(service.IsReady());
    // Set before Show, as there is no player here to decide how the ad ends.
    service.SetNextResult(ShowResult::Skipped);
    service.Show();
    // Show uses up the ready ad at once, before a frame has run.
    EXPECT_FALSE(service.IsReady());
    // Three frames cover the start, the finish and the next ad becoming ready.
    service.Pump();
    service.Pump();
    service.Pump();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"error:no ad is ready to show", "ready:rewardedVideo",
                                                         "start:rewardedVideo", "finish:rewardedVideo:Skipped",
                                                         "ready:rewardedVideo"}));
}

class Player final : public IAdPlayer {
public:
    // Keeps the callback without calling it, so the ad stays on screen until the test ends it.
    void Play(std::function<void(ShowResult)> ended) override { playing = std::move(ended); }
    std::function<void(ShowResult)> playing;
};

// On a screen the ad ends as the person closes it, and the next one loads only after that; a
// player taken away mid-ad lets the next one load.
TEST(StandInAdServiceTest, WithAPlayerTheCloseDecidesHowTheAdEnded) {
    StandInAdService service;
    Listener listener;
    Player player;
    service.AddListener(listener);
    service.SetPlayer(&player);
    service.Initialize("3718202");
    service.Pump();
    service.Show();
    // More frames than an ad without a player needs to finish; this one must still be showing
    // afterwards.
    for (int frame = 0; frame < 5; ++frame) service.Pump();
    ASSERT_TRUE(player.playing);
    EXPECT_TRUE(service.IsShowing());
    EXPECT_FALSE(service.IsReady());
    service.Show();  // never two at once
    service.Pump();
    // Empties the member before calling, so the later check of playing can only be met by a new
    // Play.
    std::exchange(player.playing, nullptr)(ShowResult::Skipped);
    service.Pump();
    service.Pump();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"ready:rewardedVideo", "start:rewardedVideo",
                                                         "error:no ad is ready to show",
                                                         "finish:rewardedVideo:Skipped", "ready:rewardedVideo"}));
    listener.events.clear();
    service.Show();
    service.Pump();
    ASSERT_TRUE(player.playing);
    // The callback kept by the player is never called for this ad, so the service has to give the
    // ad up by itself.
    service.SetPlayer(nullptr);
    service.Pump();
    EXPECT_FALSE(service.IsShowing());
    EXPECT_TRUE(service.IsReady());
}

TEST(StandInAdServiceTest, WithoutFillNoAdBecomesReady) {
    StandInAdService service;
    Listener listener;
    service.AddListener(listener);
    // Set before Initialize, so that the very first load already finds no ad.
    service.SetFill(false);
    service.Initialize("3718202");
    service.Pump();
    service.Show();
    service.Pump();
    EXPECT_EQ(listener.events, std::vector<std::string>{"error:no ad is ready to show"});
}

// The daily cap ends the fill for the rest of a UTC day, skipped ads included, and the next day
// fills again; 0 lifts the cap.
TEST(StandInAdServiceTest, TheDailyCapEndsTheFillUntilTheNextDay) {
    constexpr int64_t Day = 86'400'000;
    // Day 20'000 at 23:59:57 UTC: 20'000 whole days, plus one more, less 3'000 ms. Advancing by
    // 3'000 lands exactly on the start of day 20'001.
    Vorn::Platform::ManualClock clock(20'000 * Day + Day - 3'000);  // three seconds before midnight
    StandInAdService service;
    Listener listener;
    service.AddListener(listener);
    service.SetDailyCap(2, clock);
    service.Initialize("3718202");
    service.Pump();
    // Watches one ad to its end and gives the next one time to load; returns false, without asking
    // for a show, when none is ready.
    auto watch = [&] {
        if (!service.IsReady()) return false;
        service.Show();
        for (int i = 0; i < 3; ++i) service.Pump();
        return true;
    };
    EXPECT_TRUE(watch());
    service.SetNextResult(ShowResult::Skipped);
    EXPECT_TRUE(watch());
    EXPECT_FALSE(service.IsReady());
    service.Show();  // asked anyway: refused like any show without an ad
    service.Pump();
    EXPECT_EQ(listener.events.back(), "error:no ad is ready to show");
    // The refused Show is not counted.
    EXPECT_EQ(service.ShownCount(), 2);

    // No frame runs between the advance and the next IsReady, so the new day must take effect from
    // the clock alone.
    clock.AdvanceMilliseconds(3'000);  // midnight: a new day
    EXPECT_TRUE(watch());
    EXPECT_TRUE(watch());
    EXPECT_FALSE(watch());

    // Two ads were watched today, so the cap is reached again; lifting it must also work without a
    // frame.
    service.SetDailyCap(0, clock);
    EXPECT_TRUE(watch());
    // 2 on the first day, 2 on the second and 1 after the cap was lifted: the count is not reset
    // at midnight.
    EXPECT_EQ(service.ShownCount(), 5);
}

}  // namespace
