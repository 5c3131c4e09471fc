/*
 * Passes the name look-up on to the location table it refers to.
 */
#include "model/MapLocationDB.h"

#include "tables/Locations.h"

namespace Vorn::Model {

std::optional<MapLocation> MapLocationDB::GetLocation(const std::string& name) const {
    return _locations.GetLocation(name);
}

}  // namespace Vorn::Model
