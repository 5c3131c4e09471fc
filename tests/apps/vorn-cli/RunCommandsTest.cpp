// vorn-cli run, driven by scripts as a process: the answers, the strictness about bad lines, the
// store across runs, the virtual clock and the screenshot's file rules.
#include "apps/CliProcess.h"
#include "platform/engine/render/ImageEncoding.h"
#include "platform/store/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;
using ::testing::HasSubstr;

// The fixed seed and start time keep runs repeatable, and the start time is also what lets the
// advance command work. Nothing carries over from one use to the next, because the memory store
// ends with its process.
const std::vector<std::string> MemoryRun{"run", "--store", "memory", "--seed", "7", "--start-time", "1700000000"};

// Runs the whole script in one process, so later commands see what earlier ones changed. A failed
// exit is recorded but the lines are still returned, since gtest's ASSERT macros can't be used in
// a function that returns a value. Callers therefore assert the number of answers before they
// index into them.
std::vector<JsonValue> Answers(const std::vector<std::string>& arguments, const std::vector<JsonValue>& commands,
                               const std::string& workingFolder = {}) {
    const auto result = RunCli(arguments, Script(commands), workingFolder);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.Lines();
}

TEST(RunCommandsTest, FreshStartState) {
    // State is the first command, with no frames or login before it, so these values are what a
    // new player has before any input.
    const auto answers = Answers(MemoryRun, {{{"cmd", "state"}}});
    ASSERT_EQ(answers.size(), 1u);
    const auto& state = answers[0];
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["coins"], 150000);
    EXPECT_EQ(state["coinsLastChangeAmount"], 0);
    EXPECT_EQ(state["energy"], 8);
    EXPECT_EQ(state["maxEnergy"], 50);
    EXPECT_EQ(state["bonusEnergy"], 0);
    EXPECT_EQ(state["shields"], 0);
    EXPECT_EQ(state["maxShields"], 2);
    EXPECT_EQ(state["revenge"], 5);
    EXPECT_EQ(state["bet"], 1);
    EXPECT_EQ(state["betIndex"], 0);
    EXPECT_EQ(state["level"], 0);
    EXPECT_EQ(state["stars"], 0);
    EXPECT_EQ(state["tutorialStep"], 0);
    EXPECT_EQ(state["frenzy"], 0);
    ASSERT_EQ(state["characters"].size(), 5u);
    // An ordered_json object compares its keys in order, so Level must stay before Damaged here.
    // Each inner pair starts with a string, which makes the initializer an object and not an array
    // of arrays.
    for (const auto& character : state["characters"]) EXPECT_EQ(character, (JsonValue{{"Level", 0}, {"Damaged", false}}));
    // Before anything is queued or spun, Category and Amount are the number 0. A queued
    // combination is answered with names such as "Raid" and "Three" instead.
    EXPECT_EQ(state["lastCombination"],
              JsonValue::parse(R"({"Left":"money_slot","Middle":"money_slot","Right":"money_slot",)"
                               R"("TargetCombo":{"Category":0,"IsEvent":false,"Amount":0}})"));
    // The Launch scene has moved on: a new player's reels show the machine's logo three times.
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["stage"], "SlotMachine");
    // Plain strings in the initializer make a JSON array, one entry per reel from left to right.
    EXPECT_EQ(state["reels"], (JsonValue{"money_slot", "money_slot", "money_slot"}));
    EXPECT_EQ(state["target"]["IsNPC"], true);
    EXPECT_EQ(state["target"]["Stars"], 10000);
}

TEST(RunCommandsTest, BadLinesAreAnsweredAndTheRunGoesOn) {
    // The script is written as raw text because broken JSON, stray bytes and a blank line can't be
    // expressed as JsonValue commands. It has 26 lines: a good one first, 22 bad ones, the blank
    // one, then two good ones that show the run still works. The checks below address answers by
    // position, so a line added here shifts the indexes after it.
    const std::string script =
        "{\"cmd\":\"store\"}\n"
        "not json\n"
        "[1,2]\n"
        "{\"command\":\"state\"}\n"
        "{\"cmd\":7}\n"
        "{\"cmd\":\"fly\"}\n"
        "{\"cmd\":\"resource\",\"op\":\"gain\",\"resource\":\"Coin\"}\n"
        "{\"cmd\":\"resource\",\"op\":\"steal\",\"resource\":\"Coin\",\"amount\":5}\n"
        "{\"cmd\":\"resource\",\"op\":\"gain\",\"resource\":\"Gold\",\"amount\":5}\n"
        "{\"cmd\":\"resource\",\"op\":\"gain\",\"resource\":\"Coin\",\"amount\":-5}\n"
        "{\"cmd\":\"resource\",\"op\":\"gain\",\"resource\":\"Coin\",\"amount\":1e3}\n"
        "{\"cmd\":\"resource\",\"op\":\"gain\",\"resource\":\"Coin\",\"amount\":99999999999}\n"
        "{\"cmd\":\"resource\",\"op\":\"gain\",\"resource\":\"Coin\",\"amount\":5,\"bonus\":1}\n"
        "{\"cmd\":\"tutorial\",\"step\":\"3\"}\n"
        "{\"cmd\":\"queue\",\"category\":\"Attack\",\"amount\":\"Four\",\"isEvent\":false}\n"
        "{\"cmd\":\"scene\",\"name\":\"Moon\"}\n"
        "{\"cmd\":\"frames\",\"count\":-1}\n"
        "{\"cmd\":\"advance\",\"seconds\":-10}\n"
        "{\"cmd\":\"focus\",\"focus\":1}\n"
        "{\"cmd\":\"upgradeInfo\",\"index\":5}\n"
        "{\"cmd\":\"state\"\n"
        "\xff\xfe\n"
        + std::string(70000, 'x') + "\n"
        "   \n"
        "{\"cmd\":\"store\"}\n"
        "{\"cmd\":\"state\"}\n";
    const auto result = RunCli(MemoryRun, script);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto answers = result.Lines();
    // Every line but the blank one is answered, in order.
    ASSERT_EQ(answers.size(), 25u) << result.out;
    // With 25 answers this visits 1 to 22, leaving out the opening store and the closing store and
    // state. Adding 2 on the left avoids subtracting from an unsigned size.
    for (size_t i = 1; i + 2 < answers.size(); ++i) {
        EXPECT_EQ(answers[i]["ok"], false) << i << ": " << answers[i].dump();
        EXPECT_TRUE(answers[i]["error"].is_string()) << i;
    }
    EXPECT_EQ(answers[1]["error"], "not JSON");
    EXPECT_EQ(answers[2]["error"], "not a JSON object");
    EXPECT_EQ(answers[3]["error"], "missing field \"cmd\"");
    EXPECT_EQ(answers[5]["error"], "unknown command \"fly\"");
    EXPECT_EQ(answers[6]["error"], "missing field \"amount\"");
    EXPECT_THAT(answers[7]["error"].get<std::string>(), HasSubstr("\"op\""));
    // The refusal of "Gold" has to list the accepted names, so a new resource name changes this
    // text.
    EXPECT_THAT(answers[8]["error"].get<std::string>(), HasSubstr("Coin, Shield, Energy, Revenge, None"));
    EXPECT_EQ(answers[12]["error"], "command \"resource\" takes no field \"bonus\"");
    // The 70000 characters give a single refusal. If the rest of an overlong line were read as
    // further lines, the count of 25 and the indexes after this one would be off.
    EXPECT_THAT(answers[22]["error"].get<std::string>(), HasSubstr("longer than"));
    // Nothing of it reached the store or the player.
    EXPECT_EQ(answers[23]["ok"], true);
    // The first answer is the baseline: the same store listing was taken before any bad line was
    // read.
    EXPECT_EQ(answers[23]["store"], answers[0]["store"]);
    EXPECT_EQ(answers[24]["coins"], 150000);
    EXPECT_EQ(answers[24]["tutorialStep"], 0);
}

TEST(RunCommandsTest, ResourcesTutorialAndQueues) {
    // The commands build on the fresh state in order: coins are set to 1000 and gain 234, energy
    // falls from 8 by 3, and revenge rises from 5 by 2. The final state is read last so that it
    // shows all of them together.
    const auto answers = Answers(MemoryRun, {
        {{"cmd", "resource"}, {"op", "set"}, {"resource", "Coin"}, {"amount", 1000}},
        {{"cmd", "resource"}, {"op", "gain"}, {"resource", "Coin"}, {"amount", 234}},
        {{"cmd", "resource"}, {"op", "loose"}, {"resource", "Energy"}, {"amount", 3}},
        {{"cmd", "resource"}, {"op", "gain"}, {"resource", "Revenge"}, {"amount", 2}},
        {{"cmd", "tutorial"}, {"step", 4}},
        {{"cmd", "queue"}, {"category", "Raid"}, {"amount", "Three"}, {"isEvent", false}},
        {{"cmd", "queuePayout"}, {"resource", "Energy"}, {"amount", 7}},
        {{"cmd", "upgradeInfo"}, {"index", 0}},
        {{"cmd", "state"}},
    });
    ASSERT_EQ(answers.size(), 9u);
    for (const auto& answer : answers) EXPECT_EQ(answer["ok"], true) << answer.dump();
    const auto& queued = answers[5]["combination"];
    EXPECT_EQ(queued["TargetCombo"], (JsonValue{{"Category", "Raid"}, {"IsEvent", false}, {"Amount", "Three"}}));
    // Three of a kind means equal reels. Which symbol they show is left open, so only their
    // equality is checked.
    EXPECT_EQ(queued["Left"], queued["Middle"]);
    EXPECT_EQ(queued["Left"], queued["Right"]);
    // Asking for the price buys nothing: the coins are still 1234 in the state read afterwards.
    EXPECT_EQ(answers[7]["NextPrice"], 11200);
    EXPECT_EQ(answers[7]["CanAfford"], false);  // 1234 coins
    const auto& state = answers[8];
    EXPECT_EQ(state["coins"], 1234);
    // This is the size of the latest gain, not the total and not the amount set before it.
    EXPECT_EQ(state["coinsLastChangeAmount"], 234);
    // 8 - 3 = 5. The queued payout of 7 energy is not included, because no spin follows it to pay
    // it out.
    EXPECT_EQ(state["energy"], 5);
    EXPECT_EQ(state["revenge"], 7);
    EXPECT_EQ(state["tutorialStep"], 4);
}

TEST(RunCommandsTest, StoredValueSurvivesTwoRunsOnTheSameDataFolder) {
    TempFolder data;
    // Both runs are given this same folder, and the first process has ended before the second
    // starts, so a value can pass between them only through the disk.
    const std::vector<std::string> onDisk{"run", "--data", data.Path().string(), "--seed", "3"};
    const auto first = Answers(onDisk, {
        {{"cmd", "resource"}, {"op", "set"}, {"resource", "Coin"}, {"amount", 424242}},
        {{"cmd", "tutorial"}, {"step", 2}},
        {{"cmd", "quit"}},
        {{"cmd", "state"}},  // after quit: never read
    });
    // Quit is itself answered, which makes three answers for four commands.
    ASSERT_EQ(first.size(), 3u);
    const auto second = Answers(onDisk, {{{"cmd", "state"}}, {{"cmd", "store"}}});
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]["coins"], 424242);
    EXPECT_EQ(second[0]["tutorialStep"], 2);
    // The store listing gives the raw stored text, a JSON object with the value under "v", so it
    // is compared as a string and not as a number.
    EXPECT_EQ(second[1]["store"]["coins"], "{\"v\":424242}");
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite3"));
    // The other keeps nothing.
    const auto memory = Answers({"run", "--store", "memory"}, {{{"cmd", "state"}}});
    EXPECT_EQ(memory[0]["coins"], 150000);
}

TEST(RunCommandsTest, AdvanceMovesTheVirtualClockAndEnergyRegenerates) {
    // One energy per 120 s; however long the absence, its first frame credits one, and the next
    // follows a full interval after that frame.
    const auto answers = Answers(MemoryRun, {
        {{"cmd", "advance"}, {"seconds", 900}},
        {{"cmd", "state"}},
        {{"cmd", "advance"}, {"seconds", 119}},
        {{"cmd", "state"}},
        {{"cmd", "advance"}, {"seconds", 1}},
        {{"cmd", "state"}},
    });
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[0]["ok"], true);
    // 900 s holds seven full intervals of 120 s, yet energy goes from 8 to just 9. Crediting every
    // missed interval would give 15.
    EXPECT_EQ(answers[1]["energy"], 9);
    EXPECT_EQ(answers[3]["energy"], 9);
    // 119 s after the crediting frame was one second short. This last second completes 119 + 1 =
    // 120, and energy goes from 9 to 10.
    EXPECT_EQ(answers[5]["energy"], 10);

    // Without a start time the command is refused but the run still ends with exit code 0, which
    // Answers checks.
    const auto withoutClock = Answers({"run", "--store", "memory"}, {{{"cmd", "advance"}, {"seconds", 900}}});
    ASSERT_EQ(withoutClock.size(), 1u);
    EXPECT_EQ(withoutClock[0]["ok"], false);
    EXPECT_THAT(withoutClock[0]["error"].get<std::string>(), HasSubstr("--start-time"));
}

TEST(RunCommandsTest, FramesAndFocus) {
    const auto answers = Answers(MemoryRun, {
        {{"cmd", "frames"}, {"count", 30}},
        {{"cmd", "focus"}, {"focus", false}},
        {{"cmd", "focus"}, {"focus", true}},
    });
    ASSERT_EQ(answers.size(), 3u);
    // The whole object is compared, so an extra field or a different key order in the answer would
    // fail here.
    EXPECT_EQ(answers[0], (JsonValue{{"ok", true}, {"frames", 30}}));
    EXPECT_EQ(answers[1]["ok"], true);
    EXPECT_EQ(answers[2]["ok"], true);
}

TEST(RunCommandsTest, ScreenshotWritesOnlyPngFilesInExistingFolders) {
    TempFolder work;
    std::filesystem::create_directory(work / "shots");
    // The link dangles on purpose: its target is never created here, so a screenshot written
    // through the link would make elsewhere.png appear.
    std::filesystem::create_symlink(work / "elsewhere.png", work / "link.png");
    // The first two paths must work: one relative to the working folder passed below, one absolute
    // with an upper-case extension. The other six must be refused: a wrong extension, a missing
    // folder, a folder as the target, a bare ".png", a symbolic link and a path with no file name.
    const auto answers = Answers(MemoryRun, {
        {{"cmd", "screenshot"}, {"path", "shots/frame.png"}},
        {{"cmd", "screenshot"}, {"path", (work / "absolute.PNG").string()}},
        {{"cmd", "screenshot"}, {"path", "shots/frame.txt"}},
        {{"cmd", "screenshot"}, {"path", "missing/deeper/frame.png"}},
        {{"cmd", "screenshot"}, {"path", "shots"}},
        {{"cmd", "screenshot"}, {"path", ".png"}},
        {{"cmd", "screenshot"}, {"path", "link.png"}},
        {{"cmd", "screenshot"}, {"path", "shots/"}},
    }, work.Path().string());
    ASSERT_EQ(answers.size(), 8u);
    EXPECT_EQ(answers[0], (JsonValue{{"ok", true}, {"path", "shots/frame.png"}}));
    EXPECT_EQ(answers[1]["ok"], true);
    for (size_t i = 2; i < answers.size(); ++i) EXPECT_EQ(answers[i]["ok"], false) << answers[i].dump();

    auto image = Platform::Engine::ImageEncoding::ReadFile((work / "shots" / "frame.png").string());
    ASSERT_TRUE(image);
    auto frame = Platform::Engine::ImageEncoding::Decode(*image);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), 540);
    EXPECT_EQ(frame->Height(), 960);
    // The Game scene, drawn: many colours in the middle third, where the reels are, not a blank.
    std::set<uint32_t> colours;
    // Rows 320 to 639 are sampled at every third pixel both ways, 107 rows of 180 points, which is
    // enough to tell a drawn scene from a flat fill without reading every pixel.
    for (int y = frame->Height() / 3; y < 2 * frame->Height() / 3; y += 3)
        for (int x = 0; x < frame->Width(); x += 3) {
            const uint8_t* p = frame->Pixel(x, y);
            // Packs the first three bytes into one number, so that two pixels count as one colour
            // only when all three match.
            colours.insert(uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 20u);
    // Only what was named was made.
    std::set<std::string> made;
    // relative() resolves symbolic links that lead somewhere. link.png is listed under its own
    // name only while its target doesn't exist.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(work.Path()))
        made.insert(std::filesystem::relative(entry.path(), work.Path()).string());
    EXPECT_EQ(made, (std::set<std::string>{"shots", "shots/frame.png", "absolute.PNG", "link.png"}));
    EXPECT_FALSE(std::filesystem::exists(work / "elsewhere.png"));
}

TEST(RunCommandsTest, BadOptionsStopBeforeTheGameStarts) {
    TempFolder broken;
    // The folder exists and the file is valid JSON, but it has text where a number is expected, so
    // this case gets further than a missing folder does.
    TempFolder::Write(broken / "EnergyParameters.json", R"({"NormalEnergyMaxAmount": "fifty"})");
    // Each case needs at least two entries, because the second one labels its failures.
    const std::vector<std::vector<std::string>> cases{
        {"--start-time", "-1"},   {"--start-time", "1e20"}, {"--start-time", "noon"},
        {"--store", "cloud"},     {"--seed", "x"},          {"--assets", (broken / "missing").string()},
        {"--assets", broken.Path().string(), "--store", "memory"},
    };
    for (const auto& arguments : cases) {
        std::vector<std::string> all{"run"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        // The state command is there as a probe: had the game started, its answer would be on
        // standard output, which must stay empty.
        const auto result = RunCli(all, Script({{{"cmd", "state"}}}));
        EXPECT_NE(result.exitCode, 0) << arguments[1];
        EXPECT_EQ(result.out, "") << arguments[1];
        EXPECT_NE(result.err, "") << arguments[1];
    }
}

}  // namespace
}  // namespace Vorn::Testing
