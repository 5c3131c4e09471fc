// vorn-cli run through the game's views, as a process: seeded spins that repeat, the attack and
// raid roads from a queued three-of-a-kind back to the Game scene, and the territory to the map.
#include "apps/CliProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;
using ::testing::HasSubstr;

// With the store in memory and both seed and start time fixed, every run begins from the same
// state, and nothing is carried over from one run to the next.
std::vector<std::string> SeededRun(int seed) {
    return {"run", "--store", "memory", "--seed", std::to_string(seed), "--start-time", "1700000000"};
}

// Runs the whole script in one process and returns its answers, where answer i belongs to command
// i. The tests rely on that when they pick answers by number, so a differing count is reported
// here.
std::vector<JsonValue> Play(const std::vector<std::string>& arguments, const std::vector<JsonValue>& commands) {
    const auto result = RunCli(arguments, Script(commands));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    auto answers = result.Lines();
    EXPECT_EQ(answers.size(), commands.size()) << result.out << result.err;
    return answers;
}

const JsonValue Spin{{"cmd", "spin"}};
const JsonValue State{{"cmd", "state"}};

// Sets up a three of a kind for the spin that follows, so that a test reaches a scene without
// depending on the draw.
JsonValue Queue(const char* category) {
    return {{"cmd", "queue"}, {"category", category}, {"amount", "Three"}, {"isEvent", false}};
}
JsonValue Shoot(int index) { return {{"cmd", "shoot"}, {"index", index}}; }
JsonValue SetResource(const char* resource, int amount) {
    return {{"cmd", "resource"}, {"op", "set"}, {"resource", resource}, {"amount", amount}};
}

// Plays one script twice with the same seed and compares the whole answers, then checks that the
// figures within one run fit together.
TEST(GameRoadsTest, SeededSpinsRepeatExactly) {
    // Answer 0 is for the energy, answers 1 to 12 are the spins, and answer 13 is the state.
    std::vector<JsonValue> script{SetResource("Energy", 40)};
    for (int i = 0; i < 12; ++i) script.push_back(Spin);
    script.push_back(State);

    // A seed whose twelve spins start no attack or raid (the start draws the tracking hash first).
    const auto first = Play(SeededRun(12), script);
    const auto again = Play(SeededRun(12), script);
    ASSERT_EQ(first.size(), script.size());
    EXPECT_EQ(first, again);

    std::set<std::string> combinations;
    int32_t energy = 40;
    // Leaves out the first and the last answer, which are not spins.
    for (size_t i = 1; i + 1 < first.size(); ++i) {
        const auto& spin = first[i];
        ASSERT_EQ(spin["ok"], true) << spin.dump();
        EXPECT_EQ(spin["energyBefore"], energy);
        // A spin takes the bet and may pay energy back. From 40 with a bet of 1, a payout of 10
        // energy must end at 49, and any other resource at 39.
        const int32_t energyPaid = spin["payout"]["Resource"] == "Energy" ? spin["payout"]["Payout"].get<int32_t>() : 0;
        EXPECT_EQ(spin["energyAfter"], energy - spin["bet"].get<int32_t>() + energyPaid) << spin.dump();
        // Carried into the next round, so each spin must start with exactly what the one before it
        // left.
        energy = spin["energyAfter"];
        EXPECT_GT(spin["frames"].get<int>(), 0);
        EXPECT_EQ(spin["scene"], "Game");
        combinations.insert(spin["combination"].dump());
    }
    // Guards against a draw that repeats perfectly because it always gives the same result.
    EXPECT_GT(combinations.size(), 1u);

    // The reels rest on the last spin's symbols, and that combination is the stored one.
    const auto& last = first[first.size() - 2]["combination"];
    const auto& state = first.back();
    EXPECT_EQ(state["reels"], (JsonValue{last["Left"], last["Middle"], last["Right"]}));
    EXPECT_EQ(state["lastCombination"]["Left"], last["Left"]);
    EXPECT_EQ(state["energy"], energy);

    // Another seed draws other spins.
    EXPECT_NE(Play(SeededRun(15), script), first);
}

// By number, the answers are 0 state, 1 queue, 2 spin, 3 state in the attack, 4 the shot, 5 a
// second shot, 6 finish and 7 the final state.
TEST(GameRoadsTest, AttackRoadFromAQueuedThreeOfAKindBackToTheGame) {
    const auto answers = Play(SeededRun(5), {
        State,
        Queue("Attack"),
        Spin,
        State,
        Shoot(2),
        Shoot(3),
        {{"cmd", "finish"}},
        State,
    });
    const auto& before = answers[0];
    EXPECT_EQ(before["scene"], "Game");
    EXPECT_EQ(before["stage"], "SlotMachine");
    const auto& spin = answers[2];
    ASSERT_EQ(spin["ok"], true) << spin.dump();
    EXPECT_EQ(spin["combination"]["TargetCombo"]["Category"], "Attack");
    EXPECT_EQ(spin["scene"], "Attack");
    EXPECT_EQ(answers[3]["scene"], "Attack");
    // The stage is null outside the Game scene.
    EXPECT_EQ(answers[3]["stage"], nullptr);

    const auto& shot = answers[4];
    ASSERT_EQ(shot["ok"], true) << shot.dump();
    EXPECT_EQ(shot["attacksLeft"], 0);
    EXPECT_GT(shot["payout"].get<int64_t>(), 0);
    // A target with shields blocks the shot.
    EXPECT_EQ(shot["shielded"], before["target"]["Shields"].get<int>() > 0);
    EXPECT_EQ(answers[5]["ok"], false);  // one shot only

    const auto& finish = answers[6];
    ASSERT_EQ(finish["ok"], true) << finish.dump();
    EXPECT_EQ(finish["scene"], "Game");
    // The shot's payout is multiplied by the bet of the spin that led to the attack.
    EXPECT_EQ(finish["coinsGained"], shot["payout"].get<int64_t>() * spin["bet"].get<int64_t>());
    const auto& after = answers[7];
    // Holds only if nothing else pays coins on the way, neither the spin itself nor the refused
    // second shot.
    EXPECT_EQ(after["coins"], before["coins"].get<int64_t>() + finish["coinsGained"].get<int64_t>());
    EXPECT_EQ(after["scene"], "Game");
}

// Three hideouts may be opened. The script mixes in a finish that comes too early, a hideout
// opened twice and a fourth shot, all of which must be refused without upsetting the count or the
// sum.
TEST(GameRoadsTest, RaidRoadTakesThreeHideouts) {
    const auto answers = Play(SeededRun(6), {
        State,
        Queue("Raid"),
        Spin,
        {{"cmd", "finish"}},
        Shoot(0),
        Shoot(0),
        Shoot(4),
        Shoot(2),
        Shoot(1),
        {{"cmd", "finish"}},
        State,
    });
    ASSERT_EQ(answers[2]["ok"], true) << answers[2].dump();
    EXPECT_EQ(answers[2]["scene"], "Raid");
    EXPECT_EQ(answers[3]["ok"], false);  // nothing taken yet
    EXPECT_EQ(answers[5]["ok"], false);  // that hideout is open already
    int64_t sum = 0;
    int expectedLeft = 2;
    // These are the shots that count. The repeated one between them, answer 5, must not use up an
    // attack, so the numbers left run 2, 1, 0.
    for (size_t i : {4u, 6u, 7u}) {
        ASSERT_EQ(answers[i]["ok"], true) << answers[i].dump();
        EXPECT_EQ(answers[i]["attacksLeft"], expectedLeft--);
        EXPECT_EQ(answers[i]["shielded"], false);
        sum += answers[i]["payout"].get<int64_t>();
    }
    EXPECT_EQ(answers[8]["ok"], false);  // a fourth is refused
    ASSERT_EQ(answers[9]["ok"], true) << answers[9].dump();
    // The payouts are added as they are, without the factor of the bet that the attack test
    // applies.
    EXPECT_EQ(answers[9]["coinsGained"], sum);
    EXPECT_EQ(answers[10]["coins"], answers[0]["coins"].get<int64_t>() + sum);
}

// Buys every upgrade of the first territory and moves on. Answers 4 to 28 are the 25 purchases, 29
// the refused one, 30 the next level, 31 the change of scene and 32 the state.
TEST(GameRoadsTest, TerritoryUpgradesToTheWorldMap) {
    std::vector<JsonValue> script{
        SetResource("Coin", 10000000),
        {{"cmd", "upgrade"}, {"index", 0}},  // the slot machine is shown: refused
        {{"cmd", "stage"}, {"name", "Territory"}},
        {{"cmd", "nextLevel"}},  // not complete: refused
    };
    // The level is the outer loop, so all five characters rise by one step before any takes the
    // next.
    for (int level = 0; level < 5; ++level)
        for (int character = 0; character < 5; ++character) script.push_back({{"cmd", "upgrade"}, {"index", character}});
    script.push_back({{"cmd", "upgrade"}, {"index", 0}});  // at its top level: refused
    script.push_back({{"cmd", "nextLevel"}});
    script.push_back({{"cmd", "scene"}, {"name", "Game"}});
    script.push_back(State);

    const auto answers = Play(SeededRun(8), script);
    EXPECT_EQ(answers[1]["ok"], false);
    // The frame count is copied from the answer itself, so any number passes, while the other
    // values and the order of the keys are still checked.
    EXPECT_EQ(answers[2], (JsonValue{{"ok", true}, {"stage", "Territory"}, {"frames", answers[2]["frames"]}}));
    EXPECT_EQ(answers[3]["ok"], false);
    int64_t paid = 0;
    for (size_t i = 4; i < 29; ++i) {
        ASSERT_EQ(answers[i]["ok"], true) << i << ": " << answers[i].dump();
        EXPECT_GT(answers[i]["paid"].get<int64_t>(), 0);
        paid += answers[i]["paid"].get<int64_t>();
        // Only the last purchase, answer 28, completes the territory.
        EXPECT_EQ(answers[i]["complete"], i == 28);
    }
    EXPECT_EQ(answers[28]["character"], (JsonValue{{"Level", 5}, {"Damaged", false}}));
    // The 25 prices, each rounded up by itself, must still add up to exactly the map cost.
    EXPECT_EQ(paid, 700000);  // the map cost of the first territory
    EXPECT_EQ(answers[29]["ok"], false);
    ASSERT_EQ(answers[30]["ok"], true) << answers[30].dump();
    EXPECT_EQ(answers[30]["level"], 1);
    EXPECT_EQ(answers[30]["scene"], "WorldMap");
    const auto& state = answers.back();
    EXPECT_EQ(state["level"], 1);
    // One star for each of the 25 upgrades, and they remain after the move to the next territory.
    EXPECT_EQ(state["stars"], 25);
    EXPECT_EQ(state["coins"], 10000000 - paid);
}

// Tries a spin without energy, then with the territory in place of the slot machine, then in
// another scene. The 5 energy set after the first refusal must still be there at the end.
TEST(GameRoadsTest, RefusedSpinsTakeNoEnergy) {
    const auto answers = Play(SeededRun(9), {
        SetResource("Energy", 0),
        Spin,
        SetResource("Energy", 5),
        {{"cmd", "stage"}, {"name", "Territory"}},
        Spin,
        {{"cmd", "scene"}, {"name", "WorldMap"}},
        Spin,
        State,
    });
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_EQ(answers[1]["error"], "no energy");
    EXPECT_EQ(answers[4]["ok"], false);
    EXPECT_THAT(answers[4]["error"].get<std::string>(), HasSubstr("not shown"));
    EXPECT_EQ(answers[6]["ok"], false);
    EXPECT_EQ(answers[7]["energy"], 5);
}

TEST(GameRoadsTest, BetButtonStepsThroughWhatTheEnergyAllows) {
    // 50 energy allow the steps 1, 2 and 3, and the bet follows the maximum up; the button steps
    // down and wraps round to the highest. A spin costs the bet.
    const auto answers = Play(SeededRun(10), {
        SetResource("Energy", 50),
        State,
        {{"cmd", "bet"}},
        {{"cmd", "bet"}},
        {{"cmd", "bet"}},
        {{"cmd", "bet"}},
        Spin,
        {{"cmd", "stage"}, {"name", "Territory"}},
        {{"cmd", "bet"}},
    });
    EXPECT_EQ(answers[1]["bet"], 3);
    EXPECT_EQ(answers[1]["maxBet"], 3);
    EXPECT_EQ(answers[1]["maxBetIndex"], 2);
    std::vector<std::pair<int, int>> steps;
    // Answers 2 to 5 are the four presses. From bet 3 they give 2 and 1, wrap to 3 and go on to 2;
    // the index counts from 0, so it is one less than the bet here.
    for (size_t i = 2; i < 6; ++i) {
        ASSERT_EQ(answers[i]["ok"], true) << answers[i].dump();
        steps.emplace_back(answers[i]["bet"], answers[i]["betIndex"]);
    }
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{2, 1}, {1, 0}, {3, 2}, {2, 1}}));
    ASSERT_EQ(answers[6]["ok"], true) << answers[6].dump();
    EXPECT_EQ(answers[6]["bet"], 2);
    // Changing the bet costs nothing: all 50 energy are still there when the spin starts.
    EXPECT_EQ(answers[6]["energyBefore"], 50);
    EXPECT_EQ(answers[8]["ok"], false);  // the button is not shown with the territory
}

}  // namespace
}  // namespace Vorn::Testing
