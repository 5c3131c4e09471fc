/*
 * Passes the close action on to the attack controller's AttackDone, or logs a warning when Init
 * has not supplied a controller.
 */
#include "view/attack/AttackClose.h"

#include "controller/AttackController.h"
#include "platform/log/Log.h"

namespace Vorn::View::Attack {

void AttackClose::Init(Controller::AttackController& attack) { _attack = &attack; }

void AttackClose::CloseAttack() {
    if (!_attack) {
        Platform::Log::Warning("AttackClose used before Init");
        return;
    }
    _attack->AttackDone();
}

}  // namespace Vorn::View::Attack
