#pragma once

#include "platform/json/Record.h"
#include "tables/MapLocation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Tables {

// Location names in map order and the pictures (sprite names) named after them; a second,
// name-based way to the world map's pictures.
class Locations {
public:
    std::vector<std::string> _locationNamesInOrder;
    std::vector<std::string> _sprites;

    VORN_FIELDS(Locations, _locationNamesInOrder, _sprites)

    // The location at the first position of that name; none for an unknown name.
    std::optional<Model::MapLocation> GetLocation(const std::string& locationName) const;
    // Positions beyond the pictures wrap around to the start; none when the wrapped position has
    // no name, or its name no picture.
    std::optional<Model::MapLocation> GetLocation(int32_t position) const;

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (_sprites.empty()) reader.FailAt("_sprites", "must hold at least one picture");
        for (const auto& name : _locationNamesInOrder)
            if (!HasSprite(name)) reader.FailAt("_locationNamesInOrder", "\"" + name + "\" has no picture of that name");
    }

private:
    bool HasSprite(const std::string& name) const;
};

}  // namespace Vorn::Tables
