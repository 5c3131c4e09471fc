/*
 * Checks the shipped JSON tables as data and the reader's refusal of territory tables that break
 * the rules. The first test loads real files from the default asset folder and cross-checks
 * territories against locations, so a bad data edit fails it just as a code change would. The
 * second reads small inline JSON and compares the exact error text.
 */
#include "tables/TerritoryLevelDB.h"

#include "platform/json/AssetLoader.h"
#include "tables/CharacterCosts.h"
#include "tables/FakeTargets.h"
#include "tables/Locations.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Vorn;

Json::AssetLoader Shipped() { return Json::AssetLoader(Json::AssetLoader::DefaultFolder()); }

TEST(TerritoryLevelDBTest, ShippedTerritoriesArePlayable) {
    auto db = Shipped().Load<Tables::TerritoryLevelDB>("TerritoryLevelDB.json");
    ASSERT_TRUE(db) << db.ErrorMessage();
    auto locations = Shipped().Load<Tables::Locations>("Locations.json");
    ASSERT_TRUE(locations) << locations.ErrorMessage();
    ASSERT_GE(db->Count(), 10);
    std::set<std::string> names, sprites;
    for (const auto& territory : db->TerritoryLevels) {
        names.insert(territory.TerritoryLevel);
        EXPECT_TRUE(locations->GetLocation(territory._mapLocationSprite)) << territory._mapLocationSprite;
        EXPECT_FALSE(territory._slotMachineBackgroundTexture.empty());
        // An assertion rather than an expectation, because the sprite total after the loop counts
        // on five characters per territory.
        ASSERT_EQ(territory.Characters.size(), 5u);
        for (const auto& character : territory.Characters) sprites.insert(character.Sprite);
    }
    // The set drops duplicates, so the sizes match only if no name occurs twice; the sprite check
    // works the same way.
    EXPECT_EQ(names.size(), db->TerritoryLevels.size()) << "every territory has a name of its own";
    EXPECT_EQ(sprites.size(), db->TerritoryLevels.size() * 5) << "every character has a picture of its own";

    auto costs = Shipped().Load<Tables::CharacterCosts>("CharacterCosts.json");
    ASSERT_TRUE(costs) << costs.ErrorMessage();
    // Costs must rise strictly from level to level. A position with fewer than two levels passes
    // without a comparison.
    for (const auto& position : costs->Characters)
        for (size_t l = 1; l < position.Level.size(); ++l) EXPECT_GT(position.Level[l], position.Level[l - 1]);
    auto opponents = Shipped().Load<Tables::FakeTargets>("FakeTargets.json");
    ASSERT_TRUE(opponents) << opponents.ErrorMessage();
}

TEST(TerritoryLevelDBTest, EveryTerritoryNeedsFiveCharacters) {
    Json::AssetReader reader;
    Tables::TerritoryLevelDB db;
    const auto json = Json::Value::parse(R"({"TerritoryLevels":[{"TerritoryLevel":"Docks",
        "_slotMachineBackgroundTexture":"bg","_overlayColor":"#112233","_mapLocationSprite":"location_0",
        "Characters":[{"DisplayName":"A","Sprite":"character_0","LocksOffsetX":[]}]}]})");
    EXPECT_FALSE(reader.Read(json, db));
    ASSERT_EQ(reader.Errors().size(), 1u);
    EXPECT_EQ(reader.Errors()[0], "TerritoryLevels[0]: Characters: must hold exactly 5 characters");
    // An empty list is refused too, not read as a table without territories.
    EXPECT_FALSE(reader.Read(Json::Value::parse(R"({"TerritoryLevels":[]})"), db));
}

}  // namespace
