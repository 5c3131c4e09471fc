// vorn-cli run's screen command as a process: the Game scene's menu screens opened through their
// menu actions, read, tapped and closed, and the lines it refuses.
#include "apps/CliProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;
using ::testing::HasSubstr;

const std::vector<std::string> OfflineRun{"run", "--store", "memory", "--offline", "--seed", "7", "--start-time", "1700000000"};

std::vector<JsonValue> Answers(const std::vector<JsonValue>& commands) {
    const auto result = RunCli(OfflineRun, Script(commands));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.Lines();
}

TEST(ScreenCommandsTest, WrongLinesAndAClosedScreenAreRefused) {
    const std::pair<JsonValue, const char*> cases[] = {
        {{{"cmd", "screen"}, {"action", "Nowhere"}}, "no screen \"Nowhere\" in scene \"Game\""},
        {{{"cmd", "screen"}, {"action", 3}}, "field \"action\" must be a text"},
        {{{"cmd", "screen"}, {"action", "News"}, {"op", "tap"}}, "takes no \"op\" or \"row\""},
        {{{"cmd", "screen"}, {"op", "jump"}}, "must be one of tap, close"},
        {{{"cmd", "screen"}, {"row", 1}}, "goes with \"op\":\"tap\" only"},
        {{{"cmd", "screen"}, {"colour", "red"}}, "takes no field \"colour\""},
        {{{"cmd", "screen"}}, "no screen is open"},
        {{{"cmd", "screen"}, {"op", "tap"}, {"row", 0}}, "no screen is open"},
        {{{"cmd", "screen"}, {"op", "close"}}, "no screen is open"},
    };
    std::vector<JsonValue> script;
    for (const auto& c : cases) script.push_back(c.first);
    const auto answers = Answers(script);
    ASSERT_EQ(answers.size(), std::size(cases));
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(cases[i].first.dump());
        EXPECT_EQ(answers[i]["ok"], false);
        EXPECT_THAT(answers[i].value("error", ""), HasSubstr(cases[i].second));
    }
}

}  // namespace
}  // namespace Vorn::Testing
