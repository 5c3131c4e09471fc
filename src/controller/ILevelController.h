#pragma once

#include <cstdint>

namespace Vorn::Controller {

// The territory level of the territory a scene shows: the player's own, or a shown player's.
class ILevelController {
public:
    virtual ~ILevelController() = default;
    // On the last territory of the table.
    virtual bool IsMaxLevel() const = 0;
    virtual int32_t GetCurrent() const = 0;
    // One territory up; nothing on the last one.
    virtual void Advance() = 0;
    virtual void Reset() = 0;
    // A level outside the territory table is refused with an error log line.
    virtual void Set(int32_t level) = 0;
};

}  // namespace Vorn::Controller
