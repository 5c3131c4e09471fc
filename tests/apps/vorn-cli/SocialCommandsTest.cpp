// vorn-cli run: the Facebook, friends, visit and notification commands, on a social graph of the
// process itself.
#include "apps/CliProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;

// Offline: the backend answered from memory and a social graph of the process itself.
const std::vector<std::string> MemoryRun{"run", "--store", "memory", "--seed", "7", "--start-time", "1700000000",
                                         "--offline"};

// The whole script runs in one process, so later commands see what earlier ones did, and the
// answer at index i belongs to command i. The checks here are EXPECTs, so the lines still come
// back after a failed run; the callers stop on a wrong number of lines.
std::vector<JsonValue> Answers(const std::vector<JsonValue>& commands) {
    const auto result = RunCli(MemoryRun, Script(commands));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err.find("mem-token"), std::string::npos) << "a Facebook token reached the log";
    return result.Lines();
}

TEST(SocialCommandsTest, LoginOutcomesAndLogout) {
    const auto answers = Answers({
        {{"cmd", "fb"}, {"op", "outcome"}, {"dialog", "login"}, {"outcome", "cancel"}},
        {{"cmd", "fb"}, {"op", "login"}, {"user", "ann"}, {"name", "Ann Lee"}},
        {{"cmd", "fb"}, {"op", "login"}, {"user", "ann"}},
        {{"cmd", "friends"}},
        {{"cmd", "fb"}, {"op", "logout"}},
        {{"cmd", "fb"}, {"op", "outcome"}, {"dialog", "wall"}, {"outcome", "accept"}},
        {{"cmd", "fb"}, {"op", "fly"}},
    });
    // An ASSERT, because the indexed reads below would run past the end of a shorter vector.
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[0]["ok"], true);
    // Login always accepts: the command is the person who logs in.
    EXPECT_EQ(answers[1]["loggedIn"], true);
    EXPECT_EQ(answers[1]["userId"], "ann");
    EXPECT_EQ(answers[1]["fbId"], "ann");
    EXPECT_EQ(answers[2]["loggedIn"], true);
    EXPECT_EQ(answers[3]["facebookFetched"], true);
    // Together with facebookFetched this tells a list that was fetched and is empty from one that
    // was not fetched.
    EXPECT_EQ(answers[3]["facebook"], JsonValue::array());
    EXPECT_EQ(answers[4]["loggedIn"], false);
    // An unknown dialog ("wall") and an unknown op ("fly") are answered with ok false; the run
    // goes on and still exits with 0.
    EXPECT_EQ(answers[5]["ok"], false);
    EXPECT_EQ(answers[6]["ok"], false);
}

TEST(SocialCommandsTest, LeavingTheAppSchedulesNotificationsAndComingBackClearsThem) {
    const auto answers = Answers({
        {{"cmd", "resource"}, {"op", "set"}, {"resource", "Energy"}, {"amount", 50}},
        {{"cmd", "focus"}, {"focus", false}},
        {{"cmd", "notifications"}},
        {{"cmd", "focus"}, {"focus", true}},
        {{"cmd", "resource"}, {"op", "set"}, {"resource", "Energy"}, {"amount", 3}},
        {{"cmd", "focus"}, {"focus", false}},
        {{"cmd", "notifications"}},
        {{"cmd", "focus"}, {"focus", true}},
        {{"cmd", "notifications"}},
    });
    ASSERT_EQ(answers.size(), 9u);
    ASSERT_EQ(answers[2]["scheduled"].size(), 1u);
    EXPECT_EQ(answers[2]["scheduled"][0]["text"], "You've been online for some time!");
    // 86400 s is 24 * 3600, one day after the app was left.
    EXPECT_EQ(answers[2]["scheduled"][0]["inSeconds"], 86400.0);
    EXPECT_EQ(answers[2]["scheduled"][0]["badge"], 1);
    // With Energy at 3 instead of 50 a second notification joins, and it is listed first. Had the
    // first leaving's entry survived the return, there would be three.
    ASSERT_EQ(answers[6]["scheduled"].size(), 2u);
    EXPECT_EQ(answers[6]["scheduled"][0]["title"], "Come back, Boss!");
    EXPECT_EQ(answers[6]["scheduled"][0]["text"], "You got new Energy!");
    EXPECT_EQ(answers[8]["scheduled"], JsonValue::array());
}

TEST(SocialCommandsTest, AVisitNeedsTheGameScene) {
    const auto answers = Answers({
        {{"cmd", "viewFriend"}, {"id", "fbid1"}},
        {{"cmd", "viewFriend"}, {"id", "fbid1"}},
    });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["ok"], true) << answers[0].dump();
    EXPECT_EQ(answers[0]["scene"], "ViewFriend");
    // The first visit moved the process to the ViewFriend scene, so the same command is refused
    // from there.
    EXPECT_EQ(answers[1]["ok"], false);
}

}  // namespace
}  // namespace Vorn::Testing
