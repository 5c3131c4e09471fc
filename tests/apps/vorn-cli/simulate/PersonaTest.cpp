/*
 * Checks how persona JSON becomes a Persona. ParsePersona gets the text itself and a file name for
 * its messages, LoadPersona a persona's name and a folder to look in. Both give back a result that
 * is tested as a boolean first, then read with -> on success or through ErrorMessage() on refusal.
 * The tests pin parsed values and defaults, the wording of refusals, and the personas in the
 * default asset folder; they share no state.
 */
#include "vorn-cli/simulate/Persona.h"

#include "platform/json/AssetLoader.h"

#include <gtest/gtest.h>

namespace Vorn::Testing {
namespace {

using Cli::Simulate::LoadPersona;
using Cli::Simulate::ParsePersona;
using Cli::Simulate::Persona;

TEST(PersonaTest, ReadsEveryFieldAndKeepsDefaultsForTheRest) {
    const auto persona = ParsePersona(R"({"Name":"whale","SessionsPerDay":6,"SessionMinutes":12.5,"SecondsPerSpin":3,
        "WaitsForEnergy":true,"AdsPerSession":2,"Bet":"Highest","Upgrades":"SessionEnd","FriendTargetShare":0.25,"TakesRevenge":true,"Bribes":"Coin",
        "Purchases":[{"Day":0,"Package":"coins_1"},{"Day":4,"Package":"spins_2"}]})",
                                      "whale.json");
    ASSERT_TRUE(persona) << persona.ErrorMessage();
    EXPECT_EQ(persona->Name, "whale");
    EXPECT_EQ(persona->SessionsPerDay, 6);
    EXPECT_DOUBLE_EQ(persona->SessionMinutes, 12.5);
    EXPECT_TRUE(persona->WaitsForEnergy);
    EXPECT_EQ(persona->Bet, Persona::BetChoice::Highest);
    EXPECT_EQ(persona->Upgrades, Persona::UpgradeChoice::SessionEnd);
    EXPECT_TRUE(persona->TakesRevenge);
    EXPECT_EQ(persona->Bribes, Persona::BribeChoice::Coin);
    ASSERT_EQ(persona->Purchases.size(), 2u);
    EXPECT_EQ(persona->Purchases[1].Day, 4);
    EXPECT_EQ(persona->Purchases[1].Package, "spins_2");

    const auto empty = ParsePersona("{}", "empty.json");
    ASSERT_TRUE(empty);
    // Compared with a fresh Persona rather than a number, so a new default for SessionsPerDay
    // needs no change here. The default bet is pinned to Lowest on the next line and does.
    EXPECT_EQ(empty->SessionsPerDay, Persona{}.SessionsPerDay);
    EXPECT_EQ(empty->Bet, Persona::BetChoice::Lowest);
}

TEST(PersonaTest, RefusesBadFieldsNamingThem) {
    const struct {
        const char* text;
        // A fragment that must occur somewhere in the message, so the words around it may change
        // freely.
        const char* named;
    } cases[] = {
        {"[]", "a persona is a JSON object"},
        {"{", "not JSON"},
        {R"({"SessionsPerDay":2.5})", "\"SessionsPerDay\" must be a whole number"},
        {R"({"SessionsPerDay":-1})", "\"SessionsPerDay\" must lie in"},
        {R"({"SessionMinutes":"long"})", "\"SessionMinutes\" must be a number"},
        {R"({"FriendTargetShare":1.5})", "\"FriendTargetShare\" must lie in"},
        {R"({"Bet":"All"})", "\"Bet\" must be one of Lowest, Highest"},
        {R"({"Bribes":"Gold"})", "\"Bribes\" must be one of None, Coin, Energy"},
        {R"({"WaitsForEnergy":1})", "\"WaitsForEnergy\" must be true or false"},
        {R"({"Sessions":3})", "\"Sessions\" is not a persona field"},
        {R"({"Purchases":{"Day":1}})", "\"Purchases\" must be a list"},
        {R"({"Purchases":[{"Day":1}]})", "\"Package\" is missing"},
        {R"({"Purchases":[{"Package":"coins_1","When":2}]})", "Purchases[0]: field \"When\" is not a persona field"},
    };
    for (const auto& c : cases) {
        const auto persona = ParsePersona(c.text, "p.json");
        ASSERT_FALSE(persona) << c.text;
        EXPECT_NE(persona.ErrorMessage().find(c.named), std::string::npos) << c.text << ": " << persona.ErrorMessage();
        // rfind with position 0 can match only at the very start, so this demands that the message
        // begins with the file name handed to ParsePersona.
        EXPECT_EQ(persona.ErrorMessage().rfind("p.json", 0), 0u) << persona.ErrorMessage();
    }
}

TEST(PersonaTest, TheShippedPersonasLoadByName) {
    const auto folder = Json::AssetLoader::DefaultFolder() / "personas";
    for (const char* name : {"casual", "daily", "payer", "social"}) {
        const auto persona = LoadPersona(name, folder);
        ASSERT_TRUE(persona) << name << ": " << persona.ErrorMessage();
        EXPECT_EQ(persona->Name, name);
    }
    // No persona of this name lies in the folder. The refusal must list those that do, in
    // alphabetical order and without a gap: a new one named between "daily" and "payer" would
    // break the expected text.
    const auto missing = LoadPersona("whale", folder);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.ErrorMessage().find("casual, daily, payer, social"), std::string::npos) << missing.ErrorMessage();
}

}  // namespace
}  // namespace Vorn::Testing
