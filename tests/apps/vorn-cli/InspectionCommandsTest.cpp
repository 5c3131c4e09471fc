// vorn-cli state and store dump as processes: inspection leaves the store as it was, shows every
// stored byte, and a failing start is reported once, with the asset's position.
#include "apps/CliProcess.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Vorn::Testing {
namespace {

using ::testing::HasSubstr;

// Stores entries straight in the data folder's database, as damage from outside would.
void StoreRaw(const std::filesystem::path& dataDir, const std::vector<std::pair<std::string, std::string>>& entries) {
    // The ASSERT macros need a function that returns void, and a failure here leaves only this
    // helper: the calling test runs on with whatever was stored so far.
    auto store = Platform::SqlitePreferenceStore::Open(dataDir / "prefs.sqlite3");
    ASSERT_TRUE(store);
    for (const auto& [key, value] : entries) ASSERT_TRUE((*store)->Set(key, value));
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa". An empty part would match at every position and at the end, giving size + 1.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(InspectionCommandsTest, StoreDumpShowsBytesThatAreNotUtf8Escaped) {
    TempFolder data;
    // The byte FF never occurs in UTF-8, and C3 opens a two-byte sequence that the closing quote
    // does not continue, so both are invalid. In fbid the same C3 is followed by A9, which
    // completes a valid character.
    StoreRaw(data.Path(), {{"coins", "{\"v\":1}"}, {"target_id", "{\"v\":\"a\xff\xc3\"}"}, {"fbid", "{\"v\":\"\xc3\xa9\"}"}});
    const auto result = RunCli({"store", "dump", "--data", data.Path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto dump = nlohmann::ordered_json::parse(result.out);
    // Compared after parsing, so each bad byte has become four plain characters: a backslash, an x
    // and two upper-case hex digits.
    EXPECT_EQ(dump["target_id"], "{\"v\":\"a\\xFF\\xC3\"}");
    EXPECT_EQ(dump["fbid"], "{\"v\":\"\xc3\xa9\"}") << "valid UTF-8 is shown as it is";
    EXPECT_EQ(dump["coins"], "{\"v\":1}");
}

TEST(InspectionCommandsTest, StateWritesNothingEvenOverDamagedValues) {
    TempFolder data;
    StoreRaw(data.Path(), {{"target_id", "{\"v\":7}"}, {"target_npc", "{\"v\":\"yes\"}"},
                           {"payline.lastCombination", "{\"v\":[]}"}, {"energy", "{\"v\":-5}"}});
    const auto before = RunCli({"store", "dump", "--data", data.Path().string()});
    ASSERT_EQ(before.exitCode, 0) << before.err;

    const auto state = RunCli({"state", "--data", data.Path().string()});
    ASSERT_EQ(state.exitCode, 0) << state.err;
    EXPECT_EQ(nlohmann::ordered_json::parse(state.out)["energy"], 0) << "negative energy is clamped on reading";
    EXPECT_THAT(state.err, HasSubstr("Stored value of energy is -5, outside 0 to 2147483647"));

    const auto after = RunCli({"store", "dump", "--data", data.Path().string()});
    // The whole output is compared as text, so a repaired value, an added key or a changed order
    // would all show. The -5 that state reported as 0 must still be stored as -5.
    EXPECT_EQ(after.out, before.out);
}

TEST(InspectionCommandsTest, AStartThatFailsIsReportedOnceWithThePosition) {
    TempFolder data, assets;
    TempFolder::Write(assets / "EnergyParameters.json", "{\n  \"NormalEnergyMaxAmount\": 50,\n  oops\n}");
    const auto result = RunCli({"state", "--data", data.Path().string(), "--assets", assets.Path().string()});
    EXPECT_NE(result.exitCode, 0);
    const std::string expected = "EnergyParameters.json: not valid JSON: line 3, column 3";
    EXPECT_EQ(Occurrences(result.err, expected), 1) << result.err;

    // A store that cannot open: its key file is a folder.
    TempFolder::Write(data / "prefs.sqlite3", "");
    // SQLite takes a zero-byte file as an empty database, so the refusal comes from the key alone.
    // create_directory throws if a regular file of that name exists, so the failed start above
    // must not have left a key here.
    std::filesystem::create_directory(data / "store.key");
    const auto refused = RunCli({"state", "--data", data.Path().string()});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_EQ(Occurrences(refused.err, "is not a regular file"), 1) << refused.err;
}

}  // namespace
}  // namespace Vorn::Testing
