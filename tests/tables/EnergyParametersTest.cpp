/*
 * Reads the three energy parameters from JSON and checks that a number outside its range gives one
 * message with the field, the range and the value. A single loop runs the cases, with a new reader
 * for each, and the first case must give no message.
 */
#include "tables/EnergyParameters.h"

#include "platform/json/AssetReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vorn::Json::AssetReader;
using Vorn::Json::Value;

TEST(EnergyParametersTest, EveryNumberHasThePlayableRange) {
    struct Case {
        const char* text;
        const char* error;  // empty: accepted
    };
    // Each refused case changes one number and leaves the other two valid, so exactly one message
    // is expected. The 9.2e15 seconds are 9.2e18 milliseconds, close to the int64_t limit of about
    // 9.22e18.
    const Case cases[] = {
        {R"({"NormalEnergyMaxAmount":50,"PassiveRegenIntervalInSeconds":300,"EnergyPerRegeneration":1})", ""},
        // Near the 64-bit limit of milliseconds: the countdown of the spin rules would overflow.
        {R"({"NormalEnergyMaxAmount":50,"PassiveRegenIntervalInSeconds":9.2e15,"EnergyPerRegeneration":1})",
         "PassiveRegenIntervalInSeconds: must be from 1 to 31536000, not 9200000000000000"},
        {R"({"NormalEnergyMaxAmount":50,"PassiveRegenIntervalInSeconds":0.0001,"EnergyPerRegeneration":1})",
         "PassiveRegenIntervalInSeconds: must be from 1 to 31536000, not 0.0001"},
        {R"({"NormalEnergyMaxAmount":-1,"PassiveRegenIntervalInSeconds":300,"EnergyPerRegeneration":1})",
         "NormalEnergyMaxAmount: must be from 0 to 1000000, not -1"},
        {R"({"NormalEnergyMaxAmount":50,"PassiveRegenIntervalInSeconds":300,"EnergyPerRegeneration":2147483647})",
         "EnergyPerRegeneration: must be from 0 to 1000000, not 2147483647"},
    };
    for (const auto& c : cases) {
        AssetReader reader;
        Vorn::Tables::EnergyParameters parameters;
        reader.Read(Value::parse(c.text), parameters);
        // The first character of an empty string is its terminator, 0.
        if (*c.error == 0)
            EXPECT_TRUE(reader.Errors().empty()) << c.text;
        else
            EXPECT_EQ(reader.Errors(), std::vector<std::string>{c.error}) << c.text;
    }
}

}  // namespace
