#pragma once

#include <cstdint>

namespace Vorn::Model {

// A territory level: the player's own (stored) or, in the territory scenes, the shown player's.
class ITerritoryLevel {
public:
    virtual ~ITerritoryLevel() = default;
    virtual int32_t Level() const = 0;
    virtual void SetLevel(int32_t level) = 0;
};

}  // namespace Vorn::Model
