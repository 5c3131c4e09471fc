/*
 * Mirrors the target into a scene's level and character models. Data flows one way, from the
 * target to the copies, and the signal comes last so that listeners find both already updated.
 */
#include "controller/TargetDataController.h"

#include "model/FriendCharacters.h"
#include "model/ICharacters.h"
#include "model/ITargetData.h"
#include "model/ITerritoryLevel.h"
#include "platform/signals/SignalHub.h"
#include "signals/TargetChanged.h"
#include "signals/TerritoryLevelChanged.h"

namespace Vorn::Controller {

TargetDataController::TargetDataController(Model::ITargetData& target, Model::ICharacters& characters,
                                           Model::ITerritoryLevel& level, Platform::Signals::SignalHub& signalBus)
    : _target(target), _characters(characters), _level(level), _signalBus(signalBus) {
    Refresh();
    _onTargetChanged = _signalBus.Subscribe<Signals::TargetChanged>([this] {
        // The flag holds back only this automatic copy; a direct call to Refresh still copies.
        if (_enableRefresh) Refresh();
    });
}

void TargetDataController::Refresh() {
    _level.SetLevel(_target.Level());
    // Without characters the scene's states stay as they were. Otherwise each state goes to the
    // slot matching its position, counted from 0.
    if (const auto& states = _target.Characters()) {
        int32_t index = 0;
        for (const auto& state : states->States()) _characters.SetState(index++, state);
    }
    _signalBus.Fire<Signals::TerritoryLevelChanged>();
}

}  // namespace Vorn::Controller
