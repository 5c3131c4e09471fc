/*
 * Builds a table with six names and four pictures and checks how a location is found by number or
 * by name, then which assets are accepted. A number is wrapped by the count of pictures, but the
 * name is taken from the name list.
 */
#include "tables/Locations.h"

#include "platform/json/AssetReader.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Model::MapLocation;
using Vorn::Tables::Locations;

// The two lists are ordered differently, so taking the picture by index would show up: name 0 is
// docks, picture 0 is canal.
Locations FourPicturesSixNames() {
    Locations locations;
    locations._locationNamesInOrder = {"docks", "canal", "market", "foundry", "alley", "harbour"};
    locations._sprites = {"canal", "docks", "foundry", "market"};
    return locations;
}

TEST(LocationsTest, PositionsWrapAroundThePictures) {
    const auto locations = FourPicturesSixNames();
    EXPECT_EQ(locations.GetLocation(0), MapLocation(0, "docks", "docks"));
    EXPECT_EQ(locations.GetLocation(5), MapLocation(1, "canal", "canal"));
    // Plain C++ gives -1 % 4 = -1, so a negative position needs its own wrap to reach 3.
    EXPECT_EQ(locations.GetLocation(-1), MapLocation(3, "foundry", "foundry"));
}

TEST(LocationsTest, NamesResolveToTheirFirstPosition) {
    auto locations = FourPicturesSixNames();
    EXPECT_EQ(locations.GetLocation(std::string("market")), MapLocation(2, "market", "market"));
    EXPECT_EQ(locations.GetLocation(std::string("nowhere")), std::nullopt);
    locations._sprites.push_back("alley");
    locations._sprites.push_back("harbour");
    locations._sprites.push_back("spare");
    // Seven pictures now leave 6 unwrapped, one past the last name.
    EXPECT_EQ(locations.GetLocation(6), std::nullopt) << "a picture position beyond the names";
}

TEST(LocationsTest, AssetNeedsPicturesForEveryName) {
    Vorn::Json::AssetReader reader;
    Locations locations;
    // Spare pictures are accepted, names without a picture are not.
    EXPECT_TRUE(reader.Read(Vorn::Json::Value::parse(R"({"_locationNamesInOrder":["a"],"_sprites":["a","b"]})"),
                            locations));
    EXPECT_FALSE(reader.Read(Vorn::Json::Value::parse(R"({"_locationNamesInOrder":["a","c"],"_sprites":["a"]})"),
                             locations));
    EXPECT_FALSE(reader.Read(Vorn::Json::Value::parse(R"({"_locationNamesInOrder":[],"_sprites":[]})"), locations));
    ASSERT_EQ(reader.Errors().size(), 2u);
    EXPECT_EQ(reader.Errors()[0], "_locationNamesInOrder: \"c\" has no picture of that name");
}

}  // namespace
