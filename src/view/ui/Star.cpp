/*
 * Polls the upgrade count on each update; _shown starts empty, so even a first count of 0 is
 * written. Before Init, updates do nothing.
 */
#include "view/ui/Star.h"

#include "controller/ICharacterUpgrade.h"
#include "platform/engine/ui/Text.h"

#include <string>

namespace Vorn::View::UI {

void Star::Init(Controller::ICharacterUpgrade& upgrades) { _upgrades = &upgrades; }

void Star::Update(float) {
    if (!_upgrades || !Text) return;
    const int32_t count = _upgrades->GetUpgradeCount();
    if (_shown == count) return;
    _shown = count;
    Text->SetText(std::to_string(count));
}

}  // namespace Vorn::View::UI
