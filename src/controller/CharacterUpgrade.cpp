/*
 * Applies the upgrade, heal, damage and level-up rules to the characters and territory level it is
 * given, keeping nothing of its own but references. Upgrades, damage and level-ups check the
 * current state first and return before any write when the step is not allowed; Reset has no such
 * check. An upgrade runs as payment, tracking, state write, signal, an order that the event's
 * counts and the signal's completion flag depend on.
 */
#include "controller/CharacterUpgrade.h"

#include "controller/ICoinController.h"
#include "controller/ILevelController.h"
#include "controller/balancing/ICharacterCostCalculator.h"
#include "controller/tracking/ITracking.h"
#include "controller/tracking/events/TerritoryChange.h"
#include "model/ICharacters.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryUpdate.h"
#include "vocabulary/LocalStoreBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vorn::Controller {

namespace {
constexpr double HealShare = 0.6;
}

CharacterUpgrade::CharacterUpgrade(Platform::Signals::SignalHub& signalBus, ILevelController& levels,
                                   Model::ICharacters& characters, ICoinController& coins,
                                   const Balancing::ICharacterCostCalculator& costs, Tracking::ITracking& tracking)
    : _signalBus(signalBus), _levels(levels), _characters(characters), _coins(coins), _costs(costs), _tracking(tracking) {}

bool CharacterUpgrade::IsValidIndex(int32_t index) {
    if (index >= 0 && index < CharsPerTerritory) return true;
    Platform::Log::Error("Character index {0} is outside 0 to {1}", index, CharsPerTerritory - 1);
    return false;
}

Model::CharacterState CharacterUpgrade::GetState(int32_t index) const {
    if (!IsValidIndex(index)) return {};
    return _characters.GetState(index);
}

// Summed in 64 bits so that a large territory level cannot overflow before the clamp. At territory
// level 2 with characters at 5, 3, 0, 0 and 1 the result is 2 * 25 + 9 = 59.
int32_t CharacterUpgrade::GetUpgradeCount() const {
    int64_t stars = int64_t{_levels.GetCurrent()} * UpgradesPerTerritoryLevel;
    for (int32_t i = 0; i < CharsPerTerritory; ++i) stars += _characters.GetState(i).Level;
    return static_cast<int32_t>(std::clamp<int64_t>(stars, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t CharacterUpgrade::NextPrice(int32_t index, const Model::CharacterState& state) const {
    // The cost is looked up by the character's present level, capped at 4, because GetUpgradeInfo
    // also asks about finished characters at level 5; those get the price of the last step.
    const int32_t price = _costs.CalcNextUpgradeCost(index, std::min(state.Level, LevelPerChar - 1));
    if (!state.Damaged) return price;
    // Fractions are dropped: an upgrade price of 101 gives 60.6, so the heal costs 60.
    return static_cast<int32_t>(std::trunc(price * HealShare));
}

CharacterUpgradeInfo CharacterUpgrade::GetUpgradeInfo(int32_t index) const {
    if (!IsValidIndex(index)) return {};
    const int32_t price = NextPrice(index, _characters.GetState(index));
    return {_coins.CanAfford(price), price};
}

bool CharacterUpgrade::IsCurrentLevelComplete() const {
    for (int32_t i = 0; i < CharsPerTerritory; ++i) {
        const auto state = _characters.GetState(i);
        if (state.Level < LevelPerChar || state.Damaged) return false;
    }
    return true;
}

void CharacterUpgrade::UpgradeOrHeal(int32_t index) {
    if (!IsValidIndex(index)) return;
    const auto state = _characters.GetState(index);
    if (state.Level >= LevelPerChar && !state.Damaged) {
        Platform::Log::Warning("Character {0} is at the highest level already", index);
        return;
    }
    // One step of the rules: its writes are stored together or not at all.
    LocalStoreBase::Transaction step;
    // Payment comes before every other change, so a refused payment returns with nothing reported
    // or written.
    if (!_coins.Pay(NextPrice(index, state))) return;

    Tracking::Events::TerritoryChange change;
    change.territoryId = _levels.GetCurrent();
    change.actionType = Tracking::Events::ActionType::Upgrade;
    change.stars = GetUpgradeCount();
    change.c1Stars = _characters.GetState(0).Level;
    change.c2Stars = _characters.GetState(1).Level;
    change.c3Stars = _characters.GetState(2).Level;
    change.c4Stars = _characters.GetState(3).Level;
    change.c5Stars = _characters.GetState(4).Level;
    _tracking.TerritoryChange(change);

    // A heal raises the level too: damaged at 3 becomes undamaged at 4. A character stored as
    // damaged at 5 stays at 5 and only loses the mark.
    const Model::CharacterState next{state.Level < LevelPerChar ? state.Level + 1 : state.Level, false};
    _characters.SetState(index, next);
    // Has to follow SetState, because IsCurrentLevelComplete reads the characters back and must
    // see the new level.
    _signalBus.Fire(Signals::TerritoryUpdate(index, IsCurrentLevelComplete()));
}

void CharacterUpgrade::Damage(int32_t index) {
    if (!IsValidIndex(index)) return;
    const auto state = _characters.GetState(index);
    if (state.Level <= 0) return;
    // One step of the rules: its writes are stored together or not at all.
    LocalStoreBase::Transaction step;
    // A character hit at 5 drops to 4, and one heal brings it back to 5. The signal can pass false
    // outright, since a damaged character rules out a complete territory.
    _characters.SetState(index, {state.Level - 1, true});
    _signalBus.Fire(Signals::TerritoryUpdate(index, false));
}

void CharacterUpgrade::NextLevel() {
    if (!IsCurrentLevelComplete()) {
        Platform::Log::Error("cannot level up, level not complete");
        return;
    }
    // One step of the rules: its writes are stored together or not at all.
    LocalStoreBase::Transaction step;
    _levels.Advance();
    _characters.Reset();
}

void CharacterUpgrade::Reset() {
    _characters.Reset();
    _signalBus.Fire(Signals::TerritoryUpdate(0, false));
}

}  // namespace Vorn::Controller
