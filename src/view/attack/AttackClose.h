#pragma once

#include "platform/engine/scene/Component.h"

namespace Vorn::Controller {
class AttackController;
}

namespace Vorn::View::Attack {

// The close (continue) button of the attack and raid scenes: ends the scene, which pays the
// player and returns to the Game scene.
class AttackClose final : public Platform::Engine::Component {
public:
    void Init(Controller::AttackController& attack);

    void CloseAttack();

private:
    Controller::AttackController* _attack = nullptr;
};

}  // namespace Vorn::View::Attack
