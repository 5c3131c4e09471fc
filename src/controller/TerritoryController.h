#pragma once

#include "platform/di/Roles.h"
#include "platform/signals/Connection.h"
#include "tables/TerritoryLevelData.h"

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

// Resolves the territory a scene shows from the scene's territory level: when initialised, and
// again on every TerritoryLevelChanged for as long as its scene lives.
class TerritoryController final : public Platform::DI::IInitializable {
public:
    TerritoryController(Platform::Signals::SignalHub& signalBus, Model::ITerritoryLevel& level,
                        const Tables::TerritoryLevelDB& territories);

    void Initialize() override;

    // The territory of the current level. A level outside the table (a damaged store, a friend's
    // document from a newer table) is logged as an error and brought back to the nearest territory.
    void SetTerritory();
    // Keeps a copy of data as the current territory and fires TerritoryInitialization.
    void SetTerritory(const Tables::TerritoryLevelData& data);
    const Tables::TerritoryLevelData& GetTerritory() const { return _current; }

private:
    Platform::Signals::SignalHub& _signalBus;
    Model::ITerritoryLevel& _level;
    const Tables::TerritoryLevelDB& _territories;
    Tables::TerritoryLevelData _current;
    Platform::Signals::Connection _onLevelChanged;
};

}  // namespace Vorn::Controller
