// vorn-cli run's screen command as a process: the Game scene's menu screens opened through their
// menu actions, read, tapped and closed, and the lines it refuses.
#include "apps/CliProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;
using ::testing::HasSubstr;

// Sends whole scripts to an offline vorn-cli process and checks the answer lines by their
// position: answer i belongs to command i. The commands of a script share one process, so an
// opened screen or a login carries over to the lines after it, and moving a line changes what
// later ones find. Refusals are answers with "ok" false, not a failed process. One test sends
// lines that are refused without opening a screen, the other walks through opening, tapping,
// replacing and closing.
const std::vector<std::string> OfflineRun{"run", "--store", "memory", "--offline", "--seed", "7", "--start-time", "1700000000"};

// Runs the script in a fresh process on a memory store, so nothing is left over from another test.
// The exit code must be 0 even when lines of the script are refused. The check is an EXPECT
// because ASSERT does not compile in a function that returns a value.
std::vector<JsonValue> Answers(const std::vector<JsonValue>& commands) {
    const auto result = RunCli(OfflineRun, Script(commands));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.Lines();
}

TEST(ScreenCommandsTest, WrongLinesAndAClosedScreenAreRefused) {
    // The last three cases count on no earlier line having opened a screen; a case that succeeds
    // in opening one must not be put before them.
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
    // Stops here on a missing answer, since the loop below uses one index for both lists.
    ASSERT_EQ(answers.size(), std::size(cases));
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(cases[i].first.dump());
        EXPECT_EQ(answers[i]["ok"], false);
        // value() with a default turns a missing "error" into an empty text, which fails the match
        // instead of throwing.
        EXPECT_THAT(answers[i].value("error", ""), HasSubstr(cases[i].second));
    }
}

TEST(ScreenCommandsTest, AScreenOpensThroughItsOpenerAndATapActsOnItsRow) {
    // Ann has played with Facebook before; logged out, the invite screen's Facebook button opens
    // the Facebook pop-up, whose login row logs her in again.
    const auto answers = Answers({
        {{"cmd", "fb"}, {"op", "login"}, {"user", "ann"}, {"name", "Ann Lee"}},
        {{"cmd", "fb"}, {"op", "logout"}},
        {{"cmd", "screen"}, {"action", "FacebookLogin"}},
        {{"cmd", "screen"}, {"op", "tap"}, {"row", 0}},
        {{"cmd", "screen"}, {"op", "tap"}, {"row", 0}},
        {{"cmd", "screen"}, {"op", "tap"}, {"row", 1}},
        {{"cmd", "screen"}},
        {{"cmd", "fb"}, {"op", "status"}},
        {{"cmd", "screen"}, {"op", "close"}},
        {{"cmd", "screen"}, {"action", "Profile"}},
        {{"cmd", "screen"}, {"action", "Leaderboard"}},
        {{"cmd", "screen"}, {"op", "close"}},
        {{"cmd", "screen"}},
    });
    ASSERT_EQ(answers.size(), 13u);
    // These are the answers that describe an open screen. Answers 4, 5 and 12 are refusals, and
    // the others belong to fb commands or closes.
    for (size_t i : {2, 3, 6, 9, 10}) {
        SCOPED_TRACE(i);
        ASSERT_EQ(answers[i]["ok"], true) << answers[i].dump();
        EXPECT_EQ(answers[i]["scene"], "Game");
    }

    const auto& popup = answers[2];
    EXPECT_EQ(popup["screen"], "FacebookLogin");
    ASSERT_EQ(popup["rows"].size(), 1u);
    EXPECT_EQ(popup["rows"][0]["button"], "LOG IN");
    EXPECT_EQ(popup["rows"][0]["enabled"], true);
    EXPECT_EQ(popup["rows"][0].size(), 6u) << "name, description, level, time, button, enabled";

    const auto& tapped = answers[3];
    EXPECT_EQ(tapped["screen"], "FacebookLogin");
    ASSERT_EQ(tapped["rows"].size(), 1u);
    EXPECT_EQ(tapped["rows"][0]["enabled"], false) << "logged in: nothing more to tap";
    // The description must change with the login, but its wording is left open.
    EXPECT_NE(tapped["rows"][0]["description"], popup["rows"][0]["description"]);
    EXPECT_EQ(answers[4]["ok"], false);
    EXPECT_THAT(answers[4].value("error", ""), HasSubstr("the button of row 0 is disabled"));
    EXPECT_EQ(answers[5]["ok"], false);
    // The pop-up has one row, so row 1 is out of range: a different refusal from that of row 0,
    // which exists but is disabled.
    EXPECT_THAT(answers[5].value("error", ""), HasSubstr("field \"row\""));
    EXPECT_EQ(answers[6]["rows"], tapped["rows"]) << "the open screen answers again";
    EXPECT_EQ(answers[7]["loggedIn"], true);
    // Compares the whole answer, so a field too many fails as well.
    EXPECT_EQ(answers[8], (JsonValue{{"ok", true}, {"closed", "FacebookLogin"}, {"open", false}}));

    // The profile opens from the settings panel's button; the player has a line of the leaderboard.
    EXPECT_EQ(answers[9]["screen"], "Profile");
    ASSERT_FALSE(answers[9]["rows"].empty());
    EXPECT_EQ(answers[10]["screen"], "Leaderboard");
    ASSERT_FALSE(answers[10]["rows"].empty());
    EXPECT_EQ(answers[11]["closed"], "Leaderboard");
    // Closing the leaderboard does not bring back the profile that was open before it.
    EXPECT_EQ(answers[12]["ok"], false) << "one screen at a time: the leaderboard closed the others";
}

}  // namespace
}  // namespace Vorn::Testing
