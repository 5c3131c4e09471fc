#pragma once

#include "controller/CharacterUpgradeInfo.h"
#include "model/CharacterState.h"

#include <cstdint>

namespace Vorn::Controller {

// Upgrades, heals, damage and level-up of the territory a scene shows. A character index outside
// 0 to 4 is refused with an error log line and changes nothing.
class ICharacterUpgrade {
public:
    virtual ~ICharacterUpgrade() = default;
    virtual Model::CharacterState GetState(int32_t index) const = 0;
    // The stars: the five characters' levels plus 25 per completed territory.
    virtual int32_t GetUpgradeCount() const = 0;
    virtual CharacterUpgradeInfo GetUpgradeInfo(int32_t index) const = 0;
    // Every character at level 5 and none damaged.
    virtual bool IsCurrentLevelComplete() const = 0;
    virtual void UpgradeOrHeal(int32_t index) = 0;
    virtual void Damage(int32_t index) = 0;
    virtual void NextLevel() = 0;
    virtual void Reset() = 0;
};

}  // namespace Vorn::Controller
