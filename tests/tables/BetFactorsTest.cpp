/*
 * Feeds JSON texts to the bet factor table through an AssetReader and compares the messages it
 * collects word for word. Errors makes a new reader and a new table for each text, so the messages
 * of one case cannot turn up in the next.
 */
#include "tables/BetFactors.h"

#include "platform/json/AssetReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vorn::Json::AssetReader;
using Vorn::Json::Value;
using Vorn::Tables::BetFactors;

std::vector<std::string> Errors(const char* text) {
    AssetReader reader;
    BetFactors factors;
    reader.Read(Value::parse(text), factors);
    return reader.Errors();
}

TEST(BetFactorsTest, StepsAscendAndEachCostsAtLeastOneEnergy) {
    EXPECT_TRUE(Errors(R"({"BonusEnergySettings":[{"BonusEnergyLevel":0,"BetFactor":1},{"BonusEnergyLevel":20,"BetFactor":2}]})")
                    .empty());
    EXPECT_EQ(Errors(R"({"BonusEnergySettings":[]})"),
              std::vector<std::string>{"BonusEnergySettings: must hold at least one step"});
    // Two faults in one asset give two messages: the refused factor in step 0 does not end the
    // reading, and step 1 is still compared with the level before it, 20 against 30.
    EXPECT_EQ(Errors(R"({"BonusEnergySettings":[{"BonusEnergyLevel":30,"BetFactor":0},{"BonusEnergyLevel":20,"BetFactor":2}]})"),
              (std::vector<std::string>{"BonusEnergySettings[0].BetFactor: must be from 1 to 1000, not 0",
                                        "BonusEnergySettings[1].BonusEnergyLevel: must not be below the step before it"}));
    // A factor that multiplies every reward and energy cost past any sound sum.
    EXPECT_EQ(Errors(R"({"BonusEnergySettings":[{"BonusEnergyLevel":0,"BetFactor":2147483647}]})"),
              std::vector<std::string>{"BonusEnergySettings[0].BetFactor: must be from 1 to 1000, not 2147483647"});
}

}  // namespace
