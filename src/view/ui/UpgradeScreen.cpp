/*
 * Joins two sources for the flow graph: the territory names the characters, the upgrade controller
 * knows their state and price. Init must come first; without it the calls do nothing or answer
 * empty values.
 */
#include "view/ui/UpgradeScreen.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/TerritoryController.h"
#include "platform/log/Log.h"

namespace Vorn::View::UI {

void UpgradeScreen::Init(Controller::ICharacterUpgrade& upgrade, Controller::TerritoryController& territory) {
    _upgrade = &upgrade;
    _territory = &territory;
}

bool UpgradeScreen::IsDamaged(int32_t index) const { return _upgrade && _upgrade->GetState(index).Damaged; }

CharacterInfo UpgradeScreen::GetCharacter(int32_t index) const {
    if (!_upgrade || !_territory) {
        Platform::Log::Warning("UpgradeScreen used before Init");
        return {};
    }
    const auto& characters = _territory->GetTerritory().Characters;
    // Checked before the controller is asked about the index. With five characters 0 to 4 pass,
    // while -1 and 5 give the empty answer.
    if (index < 0 || static_cast<size_t>(index) >= characters.size()) {
        Platform::Log::Error("UpgradeScreen: no character at position {0}", index);
        return {};
    }
    Model::CharacterState state = _upgrade->GetState(index);
    Controller::CharacterUpgradeInfo upgrade = _upgrade->GetUpgradeInfo(index);
    // Matched by position, so this order has to follow CharacterInfo.
    return {characters[index], state.Level, upgrade.NextPrice, state.Damaged, upgrade.CanAfford};
}

void UpgradeScreen::UpgradeOrHealCharacter(int32_t index) {
    if (!_upgrade) {
        Platform::Log::Warning("UpgradeScreen used before Init");
        return;
    }
    _upgrade->UpgradeOrHeal(index);
}

}  // namespace Vorn::View::UI
