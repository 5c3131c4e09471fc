#pragma once

#include "tables/MapLocation.h"

#include <optional>
#include <string>

namespace Vorn::Tables {
class Locations;
}

namespace Vorn::Model {

// The world map scene's look-up of location pictures by name.
class MapLocationDB {
public:
    explicit MapLocationDB(const Tables::Locations& locations) : _locations(locations) {}

    // As Locations::GetLocation(name): none for an unknown name.
    std::optional<MapLocation> GetLocation(const std::string& name) const;

private:
    const Tables::Locations& _locations;
};

}  // namespace Vorn::Model
