/*
 * Drives a tutorial controller through step changes and checks which signals come out, in what
 * order, and when the completion is tracked. The fixture subscribes to three signals and appends a
 * short name for each to one shared list, so a test compares the whole sequence at once. Values
 * that the list cannot show, such as the completion count, are read from the counting tracker or
 * the store.
 */
#include "controller/TutorialController.h"

#include "controller/IAppsflyerTracking.h"
#include "model/Tutorial.h"
#include "platform/signals/SignalHub.h"
#include "signals/TutorialCompleted.h"
#include "signals/TutorialStarted.h"
#include "signals/TutorialStepSet.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vorn;

class CountingAppsflyer final : public Controller::IAppsflyerTracking {
public:
    void Purchase(const std::string&, const std::string&) override {}
    void LevelAchieved(int32_t) override {}
    void TutorialComplete() override { ++completions; }
    int completions = 0;
};

class TutorialControllerTest : public Testing::StoreFixture {
protected:
    TutorialControllerTest() {
        // This body runs after the members are built, so a signal fired while the controller was
        // being constructed would not be recorded.
        hub.Declare<Signals::TutorialStepSet>();
        hub.Declare<Signals::TutorialStarted>();
        hub.Declare<Signals::TutorialCompleted>();
        _connections[0] = hub.Subscribe<Signals::TutorialStepSet>([this] { fired.push_back("StepSet"); });
        _connections[1] = hub.Subscribe<Signals::TutorialStarted>([this] { fired.push_back("Started"); });
        _connections[2] = hub.Subscribe<Signals::TutorialCompleted>([this] { fired.push_back("Completed"); });
    }

    Platform::Signals::SignalHub hub;
    Model::Tutorial tutorial;
    CountingAppsflyer appsflyer;
    Controller::TutorialController controller{hub, tutorial, appsflyer};
    std::vector<std::string> fired;

private:
    // Declared last, so the connections are destroyed first, while the hub and the list their
    // handlers write to still exist.
    Platform::Signals::Connection _connections[3];
};

TEST_F(TutorialControllerTest, FreshInstallStartsAtZeroAndTheFirstStepStartsIt) {
    EXPECT_EQ(controller.Step(), 0);
    EXPECT_FALSE(controller.IsTutorialCompleted());
    controller.IncreaseStep();
    EXPECT_EQ(fired, (std::vector<std::string>{"StepSet", "Started"}));
    EXPECT_EQ(store.Get("tutorial_step"), R"({"v":1})");
}

TEST_F(TutorialControllerTest, ReachingThirtyCompletesOnce) {
    controller.SetStep(29);
    fired.clear();
    controller.IncreaseStep();
    // The step is already 30 here, so this must add neither a signal nor a second completion.
    controller.SetStep(30);
    EXPECT_EQ(fired, (std::vector<std::string>{"StepSet", "Completed"}));
    EXPECT_EQ(appsflyer.completions, 1);
    EXPECT_TRUE(controller.IsTutorialCompleted());
}

TEST_F(TutorialControllerTest, JumpsPastOneOrThirtyFireOnlyTheStep) {
    controller.SetStep(10);
    controller.SetStep(35);
    controller.SetStep(3);
    controller.SetStep(0);
    controller.SetStep(2);
    EXPECT_EQ(fired, std::vector<std::string>(5, "StepSet"));
    EXPECT_EQ(appsflyer.completions, 0);
    controller.SetStep(31);
    // The step went from 2 to 31 without ever landing on 30, yet it reads as completed.
    EXPECT_TRUE(controller.IsTutorialCompleted());
}

}  // namespace
