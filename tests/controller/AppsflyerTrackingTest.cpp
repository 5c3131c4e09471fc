/*
 * Lets AppsflyerTracking report purchases, levels and the tutorial to an SDK object that keeps
 * what was sent, then compares the complete list in order. The mark for the first purchase is
 * saved in the store and so outlasts the tracking object, while level events are sent again on
 * each call.
 */
#include "controller/AppsflyerTracking.h"

#include "platform/services/appsflyer/StandInAppsflyerSdk.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Event = Platform::Services::StandInAppsflyerSdk::Event;

class AppsflyerTrackingTest : public Testing::StoreFixture {
protected:
    Platform::Services::StandInAppsflyerSdk sdk;
};

TEST_F(AppsflyerTrackingTest, TheFirstPurchaseOfAnInstallIsReportedOnce) {
    {
        Controller::AppsflyerTracking tracking(sdk);
        tracking.Purchase("4.99", "EUR");
        tracking.Purchase("1.99", "USD");
    }
    // The first object is gone by now, and this one shares its store, which plays a restart. It
    // finds the saved mark, so the purchase of 0.99 sends af_purchase alone.
    Controller::AppsflyerTracking afterRestart(sdk);
    afterRestart.Purchase("0.99", "EUR");
    EXPECT_EQ(sdk.SentEvents(), (std::vector<Event>{
                                    {"kesto_first_ingame_purchase", {}},
                                    {"af_purchase", {{"af_revenue", "4.99"}, {"af_currency", "EUR"}}},
                                    {"af_purchase", {{"af_revenue", "1.99"}, {"af_currency", "USD"}}},
                                    {"af_purchase", {{"af_revenue", "0.99"}, {"af_currency", "EUR"}}},
                                }));
    EXPECT_EQ(store.Get("purchase"), R"({"v":true})");
}

TEST_F(AppsflyerTrackingTest, LevelAndTutorialEvents) {
    Controller::AppsflyerTracking tracking(sdk);
    tracking.LevelAchieved(3);
    // A repeated level is not filtered: two calls give two events.
    tracking.LevelAchieved(3);
    tracking.TutorialComplete();
    EXPECT_EQ(sdk.SentEvents(), (std::vector<Event>{{"kesto_level3_achieved", {}},
                                                    {"kesto_level3_achieved", {}},
                                                    {"af_tutorial_completion", {}}}));
}

}  // namespace
