/*
 * Checks that the tutorial view passes step changes on to the controller once it has been
 * initialised, and that before then it ignores them with a warning.
 */
#include "view/TutorialView.h"

#include "controller/IAppsflyerTracking.h"
#include "controller/TutorialController.h"
#include "model/Tutorial.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TutorialCompleted.h"
#include "signals/TutorialStarted.h"
#include "signals/TutorialStepSet.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Vorn;

// Gives the controller the tracker it requires while letting its reports have no effect.
class SilentAppsflyer final : public Controller::IAppsflyerTracking {
public:
    void Purchase(const std::string&, const std::string&) override {}
    void LevelAchieved(int32_t) override {}
    void TutorialComplete() override {}
};

class TutorialViewTest : public Testing::StoreFixture {
protected:
    TutorialViewTest() {
        // Nothing in this test subscribes to these signals, hence Optional. The constructor body
        // runs after the members are built, so the declarations follow the controller's
        // construction but precede the first step.
        hub.Declare<Signals::TutorialStepSet>(Platform::Signals::Subscribers::Optional);
        hub.Declare<Signals::TutorialStarted>(Platform::Signals::Subscribers::Optional);
        hub.Declare<Signals::TutorialCompleted>(Platform::Signals::Subscribers::Optional);
    }

    // The controller is built from the three members above it, so they must stay declared before
    // it.
    Platform::Signals::SignalHub hub;
    Model::Tutorial tutorial;
    SilentAppsflyer appsflyer;
    Controller::TutorialController controller{hub, tutorial, appsflyer};
};

TEST_F(TutorialViewTest, PassesStepsToTheControllerAndRefusesBeforeInit) {
    Platform::LogCapture log;
    View::TutorialView view;
    view.IncreaseStep();
    view.SetStep(3);
    // Reading the step before Init gives 0 and adds no warning: the two counted below come from
    // IncreaseStep and SetStep.
    EXPECT_EQ(view.CurrentStep(), 0);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "TutorialView used before Init"), 2);
    view.Init(tutorial, controller);
    view.SetStep(4);
    view.IncreaseStep();
    EXPECT_EQ(view.CurrentStep(), 5);
    EXPECT_EQ(controller.Step(), 5);
}

}  // namespace
