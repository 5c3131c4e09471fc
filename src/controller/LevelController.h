#pragma once

#include "controller/ILevelController.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class ITerritoryLevel;
}
namespace Vorn::Tables {
struct TerritoryLevelDB;
}

namespace Vorn::Controller {

// The player's territory level (or, in the view-friend scene, the viewed friend's). Every change
// fires DataChanged, which sends the player's data to the backend.
class LevelController : public ILevelController {
public:
    LevelController(Platform::Signals::SignalHub& signalBus, Model::ITerritoryLevel& level,
                    const Tables::TerritoryLevelDB& territories);

    bool IsMaxLevel() const override;
    int32_t GetCurrent() const override;
    void Advance() override;
    void Reset() override;
    void Set(int32_t level) override;

protected:
    // Stores a level of the table; false, with an error log line, for any other.
    bool Store(int32_t level);

    Platform::Signals::SignalHub& _signalBus;

private:
    Model::ITerritoryLevel& _level;
    const Tables::TerritoryLevelDB& _territories;
};

}  // namespace Vorn::Controller
