/*
 * Moves the territory level within the bounds of the territory table. Advance, Reset and Set all
 * go through Store, which refuses a level outside the table, and DataChanged fires only after a
 * level was accepted, so its listeners read the new one.
 */
#include "controller/LevelController.h"

#include "model/ITerritoryLevel.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/DataChanged.h"
#include "tables/TerritoryLevelDB.h"

namespace Vorn::Controller {

LevelController::LevelController(Platform::Signals::SignalHub& signalBus, Model::ITerritoryLevel& level,
                                 const Tables::TerritoryLevelDB& territories)
    : _signalBus(signalBus), _level(level), _territories(territories) {}

// Widened to 64 bits so that adding 1 cannot overflow. With 5 territories level 4 is the last: 4 +
// 1 >= 5.
bool LevelController::IsMaxLevel() const { return int64_t{_level.Level()} + 1 >= _territories.Count(); }

int32_t LevelController::GetCurrent() const { return _level.Level(); }

void LevelController::Advance() {
    // At the last level nothing is stored and no signal fires; with 5 territories, 3 becomes 4 and
    // 4 stays.
    if (_level.Level() < _territories.Count() - 1) Set(_level.Level() + 1);
}

void LevelController::Reset() { Set(0); }

void LevelController::Set(int32_t level) {
    if (Store(level)) _signalBus.Fire<Signals::Backend::DataChanged>();
}

bool LevelController::Store(int32_t level) {
    if (!_territories.Contains(level)) {
        Platform::Log::Error("Territory level {0} is outside the {1} territories; the level stays {2}", level,
                             _territories.Count(), _level.Level());
        return false;
    }
    _level.SetLevel(level);
    return true;
}

}  // namespace Vorn::Controller
