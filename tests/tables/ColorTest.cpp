/*
 * Reads colours from JSON in the two accepted forms, a hex string or an array of four numbers, and
 * checks that other forms are refused with a single message. The last test covers the slot machine
 * list, whose gun colour is read by the same rules.
 */
#include "tables/Color.h"

#include "tables/SlotMachineDB.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Json::AssetReader;
using Vorn::Json::Value;
using Vorn::Tables::Color;

TEST(ColorTest, HexOrFourChannels) {
    // A hex pair becomes its value divided by 255, so 80 gives 128 / 255, and alpha is 1 when the
    // fourth pair is left out.
    const std::pair<const char*, Color> cases[] = {
        {R"("#FF0080")", {1.0f, 0.0f, 128 / 255.0f, 1.0f}},
        {R"("#ff008040")", {1.0f, 0.0f, 128 / 255.0f, 64 / 255.0f}},
        {R"([0.5, 0.25, 0, 1])", {0.5f, 0.25f, 0.0f, 1.0f}},
    };
    for (const auto& [text, expected] : cases) {
        AssetReader reader;
        Color color;
        EXPECT_TRUE(reader.Read(Value::parse(text), color)) << text;
        EXPECT_EQ(color, expected) << text;
    }
}

TEST(ColorTest, RefusesOtherForms) {
    // The array [1, 1, 2, 1] has the right length and fails only because a channel is above 1.
    for (const char* text : {R"("FF0080")", R"("#FF00")", R"("#GG0080")", R"([1, 1, 1])", R"([1, 1, 2, 1])",
                             R"({"r":1})", R"("red")"}) {
        AssetReader reader;
        Color color;
        EXPECT_FALSE(reader.Read(Value::parse(text), color)) << text;
        EXPECT_EQ(reader.Errors().size(), 1u) << text;
    }
}

TEST(SlotMachineDBTest, AssetNeedsAMachineWithAMaterial) {
    AssetReader reader;
    Vorn::Tables::SlotMachineDB db;
    // One reader serves all three reads and keeps the messages of each, so the list compared below
    // has one entry per read.
    EXPECT_FALSE(reader.Read(Value::parse(R"({"SlotMachines":[]})"), db));
    EXPECT_FALSE(reader.Read(Value::parse(R"({"SlotMachines":[{"SlotMachineMaterial":"","GunColor":"#FFFFFF"}]})"), db));
    EXPECT_FALSE(reader.Read(Value::parse(R"({"SlotMachines":[{"SlotMachineMaterial":"gold","GunColor":"#FFFFF"}]})"), db));
    EXPECT_EQ(reader.Errors(), (std::vector<std::string>{
                                   "SlotMachines: must hold at least one slot machine",
                                   "SlotMachines[0]: SlotMachineMaterial: must name a material",
                                   "SlotMachines[0].GunColor: expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"#FFFFF\"",
                               }));
}

}  // namespace
