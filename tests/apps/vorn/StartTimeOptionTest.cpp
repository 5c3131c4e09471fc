// `vorn --headless --start-time T`: the device clock is a virtual one that only the frames move, so
// that the same seed, start and frame count give the same frame (the browser build is compared
// with it); a window refuses the option.
#include "apps/CliProcess.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

namespace Vorn::Testing {
namespace {

TEST(StartTimeOptionTest, HeadlessRunsFromAStartTimeRepeatTheirFrameAndTheWindowRefusesIt) {
    TempFolder folder;
    std::string shots[2];
    for (int run = 0; run < 2; ++run) {
        const std::string file = (folder.Path() / ("shot" + std::to_string(run) + ".png")).string();
        const auto headless = RunGame({"--headless", "--frames", "30", "--offline", "--seed", "4", "--start-time",
                                       "1700000000", "--data", (folder.Path() / ("data" + std::to_string(run))).string(),
                                       "--screenshot", file});
        ASSERT_EQ(headless.exitCode, 0) << headless.err;
        shots[run] = TempFolder::Read(file);
    }
    ASSERT_FALSE(shots[0].empty());
    EXPECT_TRUE(shots[0] == shots[1]) << "two runs from the same start drew different frames";

    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } refused[] = {
        {{"--start-time", "1700000000", "--frames", "1"}, "--start-time goes with --headless"},
        {{"--headless", "--frames", "1", "--start-time", "-5"}, "--start-time"},
    };
    for (const auto& c : refused) {
        const auto window = RunGame(c.arguments);
        EXPECT_NE(window.exitCode, 0) << c.error;
        EXPECT_NE(window.err.find(c.error), std::string::npos) << window.err;
    }
}

}  // namespace
}  // namespace Vorn::Testing
