#pragma once

#include "tables/MapLocation.h"

#include <cstdint>
#include <optional>

namespace Vorn::Tables {
class Locations;
struct TerritoryLevelDB;
}

namespace Vorn::Controller {

// The world map's locations, one per territory, made from the territory table.
class MapController {
public:
    MapController(const Tables::TerritoryLevelDB& territories, const Tables::Locations& locations);

    int32_t GetLocationCount() const;
    // The territory at position as a location; none, with an error log line, outside the table.
    std::optional<Model::MapLocation> GetMapLocation(int32_t position) const;

private:
    const Tables::TerritoryLevelDB& _territories;
    const Tables::Locations& _locations;  // received with the scene's bindings; the map reads the territories
};

}  // namespace Vorn::Controller
