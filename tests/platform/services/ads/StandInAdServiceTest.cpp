/*
 * Drives the ad service by hand, one Pump per frame, and compares the ordered list of callbacks a
 * listener receives. An ad has to be initialised and pumped before it is ready, and showing it
 * uses up that readiness until a later frame brings the next ad. Each callback is flattened into
 * one string, so a single comparison checks order, placement and result together.
 */
#include "platform/services/ads/StandInAdService.h"

#include "platform/json/Record.h"
#include "platform/services/ads/IAdsListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vorn::Platform::Services;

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
    // The result is chosen before Show, and it comes back in the finish event as Skipped.
    service.SetNextResult(ShowResult::Skipped);
    service.Show();
    EXPECT_FALSE(service.IsReady());
    // Three frames carry the rest of the cycle: start, finish, and ready for the next ad.
    service.Pump();
    service.Pump();
    service.Pump();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"error:no ad is ready to show", "ready:rewardedVideo",
                                                         "start:rewardedVideo", "finish:rewardedVideo:Skipped",
                                                         "ready:rewardedVideo"}));
}

TEST(StandInAdServiceTest, WithoutFillNoAdBecomesReady) {
    StandInAdService service;
    Listener listener;
    service.AddListener(listener);
    service.SetFill(false);
    service.Initialize("3718202");
    service.Pump();
    // Initialising without fill reports no error by itself; the one error expected below belongs
    // to this Show.
    service.Show();
    service.Pump();
    EXPECT_EQ(listener.events, std::vector<std::string>{"error:no ad is ready to show"});
}

}  // namespace
