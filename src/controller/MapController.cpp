/*
 * Builds map locations on demand from the rows of the territory table, with the position serving
 * as the row index.
 */
#include "controller/MapController.h"

#include "platform/log/Log.h"
#include "tables/Locations.h"
#include "tables/TerritoryLevelDB.h"

namespace Vorn::Controller {

MapController::MapController(const Tables::TerritoryLevelDB& territories, const Tables::Locations& locations)
    : _territories(territories), _locations(locations) {}

int32_t MapController::GetLocationCount() const { return _territories.Count(); }

std::optional<Model::MapLocation> MapController::GetMapLocation(int32_t position) const {
    // This check guards the index below: a negative position or one past the last row returns
    // nullopt before the table is touched.
    if (!_territories.Contains(position)) {
        Platform::Log::Error("There is no map location {0}; the map has {1}", position, _territories.Count());
        return std::nullopt;
    }
    const auto& territory = _territories.TerritoryLevels[position];
    return Model::MapLocation(position, territory.TerritoryLevel, territory._mapLocationSprite);
}

}  // namespace Vorn::Controller
