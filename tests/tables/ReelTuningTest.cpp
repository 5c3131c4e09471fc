/*
 * Checks the reel tuning from two sides. The shipped ReelTuning.json is loaded and its three reels
 * must keep certain relations between speed, symbol height and duration; then assets built in
 * code, with one bad field each, must be refused with a message that names the field.
 */
#include "tables/ReelTuning.h"

#include "platform/json/AssetLoader.h"
#include "platform/json/AssetReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Tables::ReelTuning;

TEST(ReelTuningTest, TheShippedTuningHasThreeSoundReels) {
    auto loaded = Json::AssetLoader(Json::AssetLoader::DefaultFolder()).Load<ReelTuning>("ReelTuning.json");
    // This and the next check are assertions because the code below follows loaded and uses the
    // indexes 0 and 2.
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    ASSERT_EQ(loaded->Reels.size(), 3u);
    for (const auto& reel : loaded->Reels) {
        EXPECT_GT(reel.MinStopSpinVelocity, 0.0f);
        EXPECT_LE(reel.MinStopSpinVelocity, reel.ConstSpinVelocity);
        // At the engine's 50 steps a second a step moves less than one symbol.
        EXPECT_LT(reel.ConstSpinVelocity * 0.02f, reel.SymbolHeight);
    }
    EXPECT_LT(loaded->Reels[0].TotalSpinDuration, loaded->Reels[2].TotalSpinDuration) << "left stops first";
}

struct BadCase {
    const char* field;
    // Holds a number or a text, whichever the case puts into the field.
    Json::Value value;
    const char* error;
};

TEST(ReelTuningTest, UnsoundValuesAreRefusedNamingTheField) {
    // This reel is valid by itself, so a refusal comes from the one field a case changes. The
    // check at the end confirms it: two copies give only the message about the count.
    const Json::Value reel = {{"MaxRotation", 40.0},         {"SymbolHeight", 112.0},       {"TotalSpinDuration", 1.0},
                                 {"Direction", "Down"},         {"StartSpinDuration", 0.2},    {"StartDelay", 0.0},
                                 {"StartDelayDeviation", 0.0},  {"ConstSpinVelocity", 2000.0}, {"StopSpinDuration", 0.5},
                                 {"MinStopSpinVelocity", 200.0}};
    // 1e30 still fits a float and fails the range check, while 1e39 is above the float limit of
    // about 3.4e38 and fails while it is read. 2500 is within its range but above the reel's
    // ConstSpinVelocity of 2000.
    const std::vector<BadCase> cases{
        {"SymbolHeight", 0.0, "Reels[1]: SymbolHeight: must be from 1 to 4096, not 0"},
        // Below a pixel, or a start delay of days: every spin would run out of frames.
        {"SymbolHeight", 0.5, "Reels[1]: SymbolHeight: must be from 1 to 4096, not 0.5"},
        {"StartDelay", 1e30, "Reels[1]: StartDelay: must be from 0 to 10, not 1e+30"},
        {"TotalSpinDuration", 86400.0, "Reels[1]: TotalSpinDuration: must be from 0 to 30, not 86400"},
        {"MaxRotation", 1e39, "Reels[1].MaxRotation: number out of range"},
        {"MinStopSpinVelocity", 0.0, "Reels[1]: MinStopSpinVelocity: must be from 1 to 100000, not 0"},
        {"MinStopSpinVelocity", 2500.0, "Reels[1]: MinStopSpinVelocity: must not be above ConstSpinVelocity"},
        {"StopSpinDuration", -0.1, "Reels[1]: StopSpinDuration: must be from 0 to 10, not -0.1"},
        {"Direction", "Sideways", "Reels[1].Direction"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Json::Value bad = reel;
        bad[c.field] = c.value;
        // nlohmann turns a brace list of string-led pairs into an object and other lists into an
        // array, so Reels becomes an array of three reels with the bad one at index 1.
        const Json::Value asset = {{"Reels", {reel, bad, reel}}};
        ReelTuning tuning;
        Json::AssetReader reader;
        reader.Read(asset, tuning);
        std::string all;
        for (const auto& error : reader.Errors()) all += error + "\n";
        // Some expected texts are only the start of a message, as for Direction, so they are
        // searched for in the joined messages.
        EXPECT_NE(all.find(c.error), std::string::npos) << all;
    }
    ReelTuning two;
    Json::AssetReader reader;
    reader.Read(Json::Value{{"Reels", {reel, reel}}}, two);
    ASSERT_EQ(reader.Errors().size(), 1u);
    EXPECT_NE(reader.Errors()[0].find("Reels: must hold one entry per reel (3), not 2"), std::string::npos);
}

}  // namespace
