#pragma once

#include "controller/ICharacterUpgrade.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class ICharacters;
}
namespace Vorn::Controller::Balancing {
class ICharacterCostCalculator;
}
namespace Vorn::Controller::Tracking {
class ITracking;
}

namespace Vorn::Controller {

class ICoinController;
class ILevelController;

// The rules of a territory's five characters: upgrade (or heal, for 60 % of the upgrade price),
// damage, stars, completion and level-up. Works on whatever level and characters its container
// binds: the player's own in the game scene, a copy of the shown player's in the territory scenes.
class CharacterUpgrade final : public ICharacterUpgrade {
public:
    static constexpr int32_t CharsPerTerritory = 5;
    static constexpr int32_t LevelPerChar = 5;
    static constexpr int32_t UpgradesPerTerritoryLevel = CharsPerTerritory * LevelPerChar;

    CharacterUpgrade(Platform::Signals::SignalHub& signalBus, ILevelController& levels, Model::ICharacters& characters,
                     ICoinController& coins, const Balancing::ICharacterCostCalculator& costs,
                     Tracking::ITracking& tracking);

    Model::CharacterState GetState(int32_t index) const override;
    int32_t GetUpgradeCount() const override;
    CharacterUpgradeInfo GetUpgradeInfo(int32_t index) const override;
    bool IsCurrentLevelComplete() const override;
    // Pays the price of the next step, reports the territory change with the counts from before
    // it, then raises the level by one (at most to 5) and clears the damage. Too few coins change
    // nothing. A character at level 5 and not damaged has no next step: refused with a warning,
    // nothing is paid.
    void UpgradeOrHeal(int32_t index) override;
    // One level less and marked damaged; nothing for a character at level 0.
    void Damage(int32_t index) override;
    // Next territory (none after the last one) with five fresh characters; refused with an error
    // log line while the territory is not complete.
    void NextLevel() override;
    void Reset() override;

private:
    static bool IsValidIndex(int32_t index);
    // The price of the next step of a character: its upgrade, or 60 % of it when damaged.
    int32_t NextPrice(int32_t index, const Model::CharacterState& state) const;

    Platform::Signals::SignalHub& _signalBus;
    ILevelController& _levels;
    Model::ICharacters& _characters;
    ICoinController& _coins;
    const Balancing::ICharacterCostCalculator& _costs;
    Tracking::ITracking& _tracking;
};

}  // namespace Vorn::Controller
