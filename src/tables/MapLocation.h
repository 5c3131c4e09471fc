#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Vorn::Model {

// One location of the world map: a territory level, its name and its picture (a sprite name).
// Immutable once made.
class MapLocation {
public:
    MapLocation(int32_t id, std::string name, std::string sprite)
        : _id(id), _name(std::move(name)), _sprite(std::move(sprite)) {}

    int32_t ID() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::string& Sprite() const { return _sprite; }

    bool operator==(const MapLocation&) const = default;

private:
    int32_t _id;
    std::string _name;
    std::string _sprite;
};

}  // namespace Vorn::Model
