/*
 * Turns the scene's territory level into the table entry to show, correcting the level in the
 * model when the table has no such entry. Both Initialize and the level signal lead to the same
 * lookup, which then announces the result with TerritoryInitialization.
 */
#include "controller/TerritoryController.h"

#include "model/ITerritoryLevel.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryInitialization.h"
#include "signals/TerritoryLevelChanged.h"
#include "tables/TerritoryLevelDB.h"

#include <algorithm>

namespace Vorn::Controller {

TerritoryController::TerritoryController(Platform::Signals::SignalHub& signalBus, Model::ITerritoryLevel& level,
                                         const Tables::TerritoryLevelDB& territories)
    : _signalBus(signalBus), _level(level), _territories(territories) {
    _onLevelChanged = _signalBus.Subscribe<Signals::TerritoryLevelChanged>([this] { SetTerritory(); });
}

void TerritoryController::Initialize() { SetTerritory(); }

void TerritoryController::SetTerritory() {
    // Returning here keeps the previous territory and fires nothing. It also guarantees a count of
    // at least 1, which the clamp below needs for a valid upper bound.
    if (_territories.TerritoryLevels.empty()) {
        Platform::Log::Error("There are no territories to show");
        return;
    }
    const int32_t level = _level.Level();
    if (!_territories.Contains(level)) {
        // Every rule that reads the level (prices, payouts, shields) must see one of the table.
        const int32_t nearest = std::clamp(level, 0, _territories.Count() - 1);
        Platform::Log::Error("Territory level {0} is outside the {1} territories; territory {2} is used instead", level,
                             _territories.Count(), nearest);
        _level.SetLevel(nearest);
    }
    // The level is read again because it may just have been corrected: with 20 territories, 25
    // becomes 19 and -3 becomes 0.
    SetTerritory(_territories.TerritoryLevels[_level.Level()]);
}

void TerritoryController::SetTerritory(const Tables::TerritoryLevelData& data) {
    _current = data;
    _signalBus.Fire<Signals::TerritoryInitialization>();
}

}  // namespace Vorn::Controller
