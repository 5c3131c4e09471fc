/*
 * Checks how a finish call on the activity, a component's quit and an opened URL reach the
 * application. The first two show in the return value of Run, which counts the frames it ran; the
 * URL shows in the log and in the lists kept by the application and the back end.
 */
#include "platform/engine/core/AndroidBridge.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Engine {
namespace {

using Testing::EngineTest;

class AndroidBridgeTest : public testing::Test, public EngineTest {};

TEST_F(AndroidBridgeTest, FinishingTheActivityEndsTheRunLoop) {
    LogCapture capture;
    Frames(2);
    EXPECT_TRUE(engine.Android().CallActivity("finish"));
    EXPECT_TRUE(engine.App().IsQuitRequested());
    // The quit was requested before Run starts, so none of the 100 allowed frames runs; the two
    // stepped by hand above are not counted.
    EXPECT_EQ(engine.Run(100), 0u);
    EXPECT_EQ(engine.Android().Calls(), (std::vector<std::string>{"activity.finish"}));
    // An unknown method is refused with false and one warning.
    EXPECT_FALSE(engine.Android().CallActivity("recreate"));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "AndroidBridge: no activity method recreate"), 1);
}

TEST_F(AndroidBridgeTest, RunStopsWhenAComponentQuits) {
    struct Quitter : Component {
        int frames = 0;
        void Update(float) override {
            if (++frames == 3) Services().application.Quit();
        }
    };
    Active().CreateObject("Q").AddComponent<Quitter>();
    EXPECT_EQ(engine.Run(100), 3u);  // Update from frame 1 on; the third asks to quit
}

TEST(Application, OpenUrlIsLoggedRecordedAndHandedToTheBackEnd) {
    LogCapture capture;
    HeadlessBackend backend;
    Engine engine(backend);
    engine.App().OpenURL("market://details?id=com.vorn.game");
    EXPECT_EQ(capture.Count(LogLevel::Info, "OpenURL: market://details?id=com.vorn.game"), 1);
    EXPECT_EQ(engine.App().OpenedUrls(), (std::vector<std::string>{"market://details?id=com.vorn.game"}));
    EXPECT_EQ(backend.OpenedUrls(), engine.App().OpenedUrls());
}

}  // namespace
}  // namespace Vorn::Platform::Engine
