// The tutorial played through vorn-cli: only a run with --tutorial meets it, and it is played by
// following what each step asks; once it is complete friends are targets.
#include "apps/CliProcess.h"
#include "apps/CliSession.h"
#include "apps/CliTutorial.h"
#include "platform/store/TempFolder.h"
#include "support/GraphService.h"

#include <gtest/gtest.h>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;

JsonValue Command(const char* name) { return {{"cmd", name}}; }
JsonValue FacebookLogin(const char* user) { return {{"cmd", "fb"}, {"op", "login"}, {"user", user}}; }

TEST(TutorialRunTest, WithoutTheFlagNothingOfTheTutorialHappens) {
    const auto lines = RunCli({"run", "--store", "memory", "--offline", "--seed", "4"},
                              Script({Command("tutorial"), Command("spin"), Command("spin"), Command("state"),
                                      {{"cmd", "tutorial"}, {"step", 7}}, Command("tutorial")}))
                           .Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], (JsonValue{{"ok", true}, {"step", 0}, {"asks", nullptr}, {"widget", nullptr}, {"text", nullptr},
                                   {"scene", nullptr}}));
    // Spins land on the loot table's draws: nothing is queued for them.
    for (int i : {1, 2}) {
        EXPECT_EQ(lines[i]["ok"], true) << lines[i].dump();
        EXPECT_NE(lines[i]["combination"]["TargetCombo"]["Amount"], "Three") << lines[i].dump();
    }
    EXPECT_EQ(lines[3]["tutorialStep"], 0);
    EXPECT_EQ(lines[5]["step"], 7);
    EXPECT_EQ(lines[5]["asks"], nullptr);
}

TEST(TutorialRunTest, AStepRefusesWhatItDoesNotAskForAndDoesNothing) {
    CliSession cli({"--store", "memory", "--offline", "--seed", "4", "--tutorial"});
    const auto first = cli.Ask(Command("tutorial"));
    ASSERT_EQ(first["step"], 1) << first.dump() << cli.Log();
    EXPECT_EQ(first["asks"], "tap");
    EXPECT_EQ(first["widget"], "TutorialNext");
    EXPECT_EQ(first["scene"], "Game");
    EXPECT_FALSE(first["text"].get<std::string>().empty());

    const auto before = cli.Ask(Command("state"));
    struct Case {
        JsonValue command;
        std::string error;
    };
    const Case cases[] = {
        {Command("spin"), "the tutorial's step 1 asks for tap on \"TutorialNext\", not \"spin\""},
        {{{"cmd", "queue"}, {"category", "Coin"}, {"amount", "One"}, {"isEvent", false}},
         "the tutorial's step 1 asks for tap on \"TutorialNext\", not \"queue\""},
        {{{"cmd", "tap"}, {"name", "SpinButton"}}, "the tutorial's step 1 asks for tap on \"TutorialNext\", not \"tap\""},
        {{{"cmd", "stage"}, {"name", "Territory"}},
         "the tutorial's step 1 asks for tap on \"TutorialNext\", not \"stage\""},
        {{{"cmd", "shop"}, {"op", "buy"}, {"title", "coins_1"}},
         "the tutorial's step 1 asks for tap on \"TutorialNext\", not \"shop\""},
    };
    for (const auto& c : cases) {
        const auto answer = cli.Ask(c.command);
        EXPECT_EQ(answer, (JsonValue{{"ok", false}, {"error", c.error}})) << c.command.dump();
    }
    // Reading stays open, and nothing moved.
    EXPECT_EQ(cli.Ask({{"cmd", "shop"}, {"op", "list"}})["ok"], true);
    const auto after = cli.Ask(Command("state"));
    for (const char* field : {"coins", "energy", "stage", "tutorialStep", "reels"})
        EXPECT_EQ(after[field], before[field]) << field;

    // The held pointer: a tap on SPIN's place reaches nothing while the step asks for OK; the OK
    // then moves the step on.
    EXPECT_EQ(cli.Ask({{"cmd", "tap"}, {"name", "TutorialNext"}})["step"], 2);
    EXPECT_EQ(cli.Ask(Command("tutorial"))["asks"], "spin");
}

class TutorialFriendsTest : public ::testing::Test {
protected:
    TutorialFriendsTest() {
        backend.Seed({{{"id", "fbA"}, {"name", "Alice Newcomer"}}, {{"id", "fbB"}, {"name", "Bob Rival"}}},
                     {{"fbA", "fbB"}});
    }

    std::vector<std::string> RunArguments(const TempFolder& data, bool tutorial) {
        std::vector<std::string> arguments{"--data", data.Path().string(), "--backend", backend.BaseUrl(), "--seed", "5"};
        if (tutorial) arguments.push_back("--tutorial");
        return arguments;
    }

    std::vector<JsonValue> Run(const TempFolder& data, const std::vector<JsonValue>& commands) {
        auto arguments = RunArguments(data, false);
        arguments.insert(arguments.begin(), "run");
        const auto result = RunCli(arguments, Script(commands));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.Lines();
    }

    GraphService backend;
    TempFolder dataA;
    TempFolder dataB;
};

TEST_F(TutorialFriendsTest, AfterTheTutorialAFriendIsTheTargetAndRevengeAttacksHim) {
    // Alice arrives first and links Facebook; without --tutorial her step stays 0.
    auto alice = Run(dataA, {FacebookLogin("fbA"), Command("tutorial")});
    ASSERT_EQ(alice.size(), 2u);
    ASSERT_EQ(alice[0]["fbId"], "fbA") << alice[0].dump();
    EXPECT_EQ(alice[1]["step"], 0);

    // Bob has played his tutorial: his friend Alice is his target, and he attacks her.
    auto bob = Run(dataB, {FacebookLogin("fbB"),
                           {{"cmd", "tutorial"}, {"step", 30}},
                           {{"cmd", "frames"}, {"count", 30}},
                           Command("state"),
                           {{"cmd", "queue"}, {"category", "Attack"}, {"amount", "Three"}, {"isEvent", false}},
                           Command("spin"),
                           {{"cmd", "shoot"}, {"index", 0}},
                           Command("finish")});
    ASSERT_EQ(bob.size(), 8u);
    EXPECT_EQ(bob[3]["target"]["Id"], "fbA") << bob[3].dump();
    EXPECT_EQ(bob[3]["target"]["IsNPC"], false);
    EXPECT_EQ(bob[5]["scene"], "Attack") << bob[5].dump();
    EXPECT_EQ(bob[7]["scene"], "Game") << bob[7].dump();

    // Alice comes back and plays the tutorial through, following what each step asks.
    CliSession cli(RunArguments(dataA, true));
    const auto steps = PlayTutorial(cli);
    ASSERT_FALSE(steps.empty()) << cli.Log();
    EXPECT_EQ(steps.front(), 1);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    const auto done = cli.Ask(Command("tutorial"));
    EXPECT_EQ(done["step"], 30) << done.dump();
    EXPECT_EQ(done["asks"], nullptr);

    // The tutorial over, her friend is her target.
    auto state = cli.Ask(Command("state"));
    EXPECT_EQ(state["target"]["Id"], "fbB") << state.dump();
    EXPECT_EQ(state["target"]["IsNPC"], false);

    // Bob's attack reached her inbox: REVENGE lists him, and its tap attacks him, not a stranger.
    cli.Ask(Command("inbox"));
    const auto revenge = cli.Ask({{"cmd", "screen"}, {"action", "Revenge"}});
    ASSERT_EQ(revenge["ok"], true) << revenge.dump();
    int row = -1;
    for (size_t i = 0; i < revenge["rows"].size(); ++i)
        if (revenge["rows"][i]["name"].get<std::string>().starts_with("Bob")) row = static_cast<int>(i);
    ASSERT_GE(row, 0) << revenge.dump();
    const auto tapped = cli.Ask({{"cmd", "screen"}, {"op", "tap"}, {"row", row}});
    ASSERT_EQ(tapped["ok"], true) << tapped.dump();
    state = cli.Ask(Command("state"));
    EXPECT_EQ(state["scene"], "Attack") << state.dump();
    EXPECT_EQ(state["target"]["Id"], "fbB") << state.dump();
    EXPECT_EQ(state["target"]["Name"], "Bob") << state.dump();
    EXPECT_EQ(cli.Finish(), 0) << cli.Log();
}

// A visit from the leaderboard shows the friend whatever the visitor's tutorial step: before, the
// fetch of the friend's data (made on the way to the scene) turned the target into a generated
// opponent while the tutorial ran.
TEST_F(TutorialFriendsTest, AVisitBeforeTheTutorialShowsTheFriendsOwnTerritory) {
    auto bob = Run(dataB, {FacebookLogin("fbB")});
    ASSERT_EQ(bob.size(), 1u);
    bob = Run(dataB, {{{"cmd", "stage"}, {"name", "Territory"}}, {{"cmd", "upgrade"}, {"index", 2}},
                      {{"cmd", "resource"}, {"op", "set"}, {"resource", "Coin"}, {"amount", 332000}}});
    ASSERT_EQ(bob.size(), 3u);
    ASSERT_EQ(bob[1]["ok"], true) << bob[1].dump();

    auto alice = Run(dataA, {FacebookLogin("fbA"), Command("friends"), {{"cmd", "viewFriend"}, {"id", "fbB"}},
                             {{"cmd", "frames"}, {"count", 30}}, Command("state"), Command("tutorial")});
    ASSERT_EQ(alice.size(), 6u);
    ASSERT_EQ(alice[1]["friends"].size(), 1u) << alice[1].dump();
    EXPECT_EQ(alice[1]["friends"][0]["coins"], 332000);
    EXPECT_EQ(alice[2]["scene"], "ViewFriend") << alice[2].dump();
    const auto& target = alice[4]["target"];
    EXPECT_EQ(target["Id"], "fbB") << alice[4].dump();
    EXPECT_EQ(target["IsNPC"], false);
    EXPECT_EQ(target["Name"], "Bob");
    EXPECT_EQ(target["Coins"], 332000);
    EXPECT_EQ(target["Stars"], 1);  // one upgrade: a generated opponent has 10000
    EXPECT_EQ(alice[5]["step"], 0);
}

}  // namespace
}  // namespace Vorn::Testing
