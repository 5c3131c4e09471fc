/*
 * Checks the two ways to a map location: MapController finds one by its number, with one location
 * per territory, and MapLocationDB finds one by its name. Both answer nullopt for what they do not
 * have.
 */
#include "controller/MapController.h"

#include "model/MapLocationDB.h"
#include "platform/log/Log.h"
#include "support/TerritoryTestSupport.h"
#include "tables/Locations.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;

TEST(MapControllerTest, OneLocationPerTerritory) {
    Platform::LogCapture log;
    const auto territories = Testing::MakeTerritories(3);
    Tables::Locations locations;
    Controller::MapController map(territories, locations);
    EXPECT_EQ(map.GetLocationCount(), 3);
    EXPECT_EQ(map.GetMapLocation(0), Model::MapLocation(0, "T0", "location_0"));
    EXPECT_EQ(map.GetMapLocation(2), Model::MapLocation(2, "T2", "location_2"));
    // The numbers run from 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(map.GetMapLocation(3), std::nullopt);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "There is no map location 3; the map has 3"), 1);
}

TEST(MapLocationDBTest, LooksNamesUpInTheLocations) {
    Tables::Locations locations;
    locations._locationNamesInOrder = {"a", "b"};
    // Listed in the opposite order on purpose: taking the sprite by the name's index 1 would give
    // "a", so the expected "b" has to be found by name.
    locations._sprites = {"b", "a"};
    Model::MapLocationDB db(locations);
    EXPECT_EQ(db.GetLocation("b"), Model::MapLocation(1, "b", "b"));
    EXPECT_EQ(db.GetLocation("z"), std::nullopt);
}

}  // namespace
