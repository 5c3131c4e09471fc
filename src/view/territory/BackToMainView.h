#pragma once

#include "platform/engine/scene/Component.h"

namespace Vorn::Controller {
class ISceneTransitionHandler;
}

namespace Vorn::View::Territory {

// The back button of the scenes shown away from the slot machine: returns to the Game scene.
class BackToMainView final : public Platform::Engine::Component {
public:
    void Init(Controller::ISceneTransitionHandler& scenes);

    void GoBackToMain();

private:
    Controller::ISceneTransitionHandler* _scenes = nullptr;
};

}  // namespace Vorn::View::Territory
