// vorn-cli run: the social post event and the argument checks of the social rule commands, offline.
#include "apps/CliProcess.h"

#include <gtest/gtest.h>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;

const std::vector<std::string> MemoryRun{"run", "--store", "memory", "--seed", "7", "--start-time", "1700000000",
                                         "--offline"};

TEST(SocialRuleCommandsTest, ThePostEventRunsInPeriodsOfFortyEightHoursOnTheVirtualClock) {
    const auto result = RunCli(MemoryRun, Script({
                                              {{"cmd", "torvale"}, {"op", "status"}},
                                              {{"cmd", "torvale"}, {"op", "share"}},
                                              {{"cmd", "advance"}, {"seconds", 172801}},
                                              {{"cmd", "frames"}, {"count", 1}},
                                              {{"cmd", "torvale"}, {"op", "join"}},
                                          }));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto answers = result.Lines();
    ASSERT_EQ(answers.size(), 5u);
    // The first Game frame starts the first period: its end is that frame's time + 172800 s.
    const double firstEnd = answers[0]["end"];
    EXPECT_NEAR(firstEnd, 1700000000 + 172800, 5.0);
    EXPECT_DOUBLE_EQ(answers[0]["timeUntilEnd"].get<double>(), 172800.0);
    // Without an invite link a share logs an error and fires nothing.
    EXPECT_EQ(answers[1]["closed"], false);
    EXPECT_NE(result.err.find("OpenShareDialogue failed: invite link not available yet"), std::string::npos);
    // Past the end, the next frame starts a new period from then.
    const double secondEnd = answers[4]["end"];
    EXPECT_GT(secondEnd, firstEnd + 172800);
    EXPECT_NEAR(answers[4]["timeUntilEnd"].get<double>(), 172800.0, 1.0);
    EXPECT_EQ(answers[4]["joined"], true);
}

TEST(SocialRuleCommandsTest, WrongArgumentsAreRefused) {
    const auto result = RunCli(MemoryRun, Script({
                                              {{"cmd", "bribe"}, {"op", "steal"}},
                                              {{"cmd", "bribe"}, {"op", "send"}, {"friends", "fbid1"}, {"resource", "Coin"}},
                                              {{"cmd", "bribe"}, {"op", "collect"}, {"friend", "fbid1"}, {"resource", "Gold"}},
                                              {{"cmd", "invite"}, {"op", "start"}, {"outcome", "maybe"}},
                                              {{"cmd", "torvale"}, {"op", "share"}, {"outcome", "maybe"}},
                                              {{"cmd", "deeplink"}, {"referrer", 5}},
                                              {{"cmd", "bribe"}, {"op", "fetch"}},
                                          }));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto answers = result.Lines();
    ASSERT_EQ(answers.size(), 7u);
    for (size_t i = 0; i + 1 < answers.size(); ++i) EXPECT_EQ(answers[i]["ok"], false) << answers[i].dump();
    // Without a Facebook login there is nothing to fetch: no answer, nothing listed.
    EXPECT_EQ(answers[6]["fetched"], false);
    EXPECT_EQ(answers[6]["bribes"], JsonValue::array());
}

}  // namespace
}  // namespace Vorn::Testing
