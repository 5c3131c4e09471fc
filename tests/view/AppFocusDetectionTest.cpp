/*
 * Checks how separate focus and pause reports become one foreground signal. The fixture subscribes
 * to the hub and keeps the signalled values in order, so a test compares the whole sequence. The
 * first two tests call the component directly; the last binds it through a container and lets
 * engine frames deliver the reports.
 */
#include "view/AppFocusDetection.h"

#include "installer/ComponentBinding.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/signals/SignalHub.h"
#include "signals/AppFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Platform::DI::Container;
using Platform::Signals::SignalHub;
using View::AppFocusDetection;

class AppFocusDetectionTest : public ::testing::Test {
protected:
    AppFocusDetectionTest() {
        hub.Declare<Signals::AppFocus>();
        connection = hub.Subscribe<Signals::AppFocus>([this](const Signals::AppFocus& s) { fired.push_back(s.focus); });
    }

    // The engine's reports, in order: "F+" focus gained, "F-" lost, "P+" paused, "P-" resumed.
    void Report(AppFocusDetection& detection, const std::vector<std::string>& reports) {
        for (const auto& r : reports) {
            // Any first letter other than 'F' counts as a pause report, and any sign other than
            // '+' as false.
            if (r[0] == 'F') detection.OnApplicationFocus(r[1] == '+');
            else detection.OnApplicationPause(r[1] == '+');
        }
    }

    // The engine is built on the back end, so the back end must be declared first.
    Platform::Engine::HeadlessBackend backend{64, 64};
    Platform::Engine::Engine engine{backend};
    SignalHub hub;
    Platform::Signals::Connection connection;
    std::vector<bool> fired;
};

TEST_F(AppFocusDetectionTest, FiresOnlyWhenTheCombinedForegroundStateChanges) {
    struct Case {
        const char* name;
        std::vector<std::string> reports;
        std::vector<bool> fired;
    };
    // Being in the foreground takes both focus and no pause. In the fifth case P+ fires false, F-
    // and P- change nothing because one of the two still holds the game back, and the last F+
    // fires true.
    const Case cases[] = {
        {"the first focus of the run", {"F+"}, {}},
        {"leaving and coming back", {"F+", "F-", "F+"}, {false, true}},
        {"a report that changes nothing", {"F+", "F+", "P-", "F-", "F-"}, {false}},
        {"paused while focused", {"F+", "P+", "P-"}, {false, true}},
        {"focus lost while paused, then both back", {"F+", "P+", "F-", "P-", "F+"}, {false, true}},
        {"a pause before the first focus", {"P+", "F+", "P-"}, {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        // Each case needs a new component, as the flags left by the case before would change what
        // its first report means. The older components share the hub but get no more reports here.
        auto& object = engine.Scenes().PersistentScene().CreateObject(c.name);
        auto& detection = object.AddComponent<AppFocusDetection>();
        detection.Init(hub);
        Report(detection, c.reports);
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(AppFocusDetectionTest, ReportsAreIgnoredWithoutAHub) {
    auto& detection = engine.Scenes().PersistentScene().CreateObject("Context").AddComponent<AppFocusDetection>();
    Report(detection, {"F+", "F-"});  // not wired yet: the flags stay as they were
    detection.Init(hub);
    // Had the earlier F- been remembered, this would count as coming back and fire true; instead
    // it is the silent first focus.
    Report(detection, {"F+"});
    EXPECT_TRUE(fired.empty());

    detection.Dispose();  // the app-wide container is gone
    // With the hub still attached, this loss of focus would fire false.
    Report(detection, {"F-"});
    EXPECT_TRUE(fired.empty());
}

TEST_F(AppFocusDetectionTest, BoundOnTheContextObjectTheEngineReportsReachIt) {
    // Created outside the block, so that the object and its component outlive the container.
    auto& context = engine.Scenes().PersistentScene().CreateObject("ProjectContext");
    {
        Container app;
        app.BindInstance(hub);
        Installer::BindComponent<AppFocusDetection>(app, context).InitBy(&AppFocusDetection::Init);
        app.Build();
        ASSERT_NE(context.GetComponent<AppFocusDetection>(), nullptr);
        EXPECT_EQ(&app.Resolve<AppFocusDetection>(), context.GetComponent<AppFocusDetection>());

        // Takes the silent first focus out of the way, so that the pause below is the first
        // change.
        engine.RunFrame(0.1);  // the back end's first focus report
        EXPECT_TRUE(fired.empty());
        engine.App().ReportPause(true);
        // A frame follows each report, so that the pause is delivered before the resume is
        // reported.
        engine.RunFrame(0.1);
        engine.App().ReportPause(false);
        engine.RunFrame(0.1);
        EXPECT_EQ(fired, (std::vector{false, true}));
    }
    engine.App().ReportFocus(false);  // after the container's end
    engine.RunFrame(0.1);
    // Still the two values from before: the component receives nothing it can signal once the
    // container has gone.
    EXPECT_EQ(fired.size(), 2u);
}

}  // namespace
