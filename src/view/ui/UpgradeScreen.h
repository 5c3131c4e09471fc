#pragma once

#include "platform/engine/scene/Component.h"
#include "view/ui/CharacterInfo.h"

#include <cstdint>

namespace Vorn::Controller {
class ICharacterUpgrade;
class TerritoryController;
}

namespace Vorn::View::UI {

// The upgrade screen's handle on the rules, for its flow graph: what each character of the
// current territory costs, and the upgrade (or heal) itself. An index outside the territory's
// characters answers an empty CharacterInfo, with an error log line.
class UpgradeScreen final : public Platform::Engine::Component {
public:
    void Init(Controller::ICharacterUpgrade& upgrade, Controller::TerritoryController& territory);

    bool IsDamaged(int32_t index) const;
    CharacterInfo GetCharacter(int32_t index) const;
    void UpgradeOrHealCharacter(int32_t index);

private:
    Controller::ICharacterUpgrade* _upgrade = nullptr;
    Controller::TerritoryController* _territory = nullptr;
};

}  // namespace Vorn::View::UI
