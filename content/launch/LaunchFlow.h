#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Vorn::Controller {
class ISceneTransitionHandler;
}

namespace Vorn::Content {

// The Launch scene's graph until the login screen exists: once the scene has shown for one frame,
// move on to the Game scene.
class LaunchFlow final : public Platform::Engine::Component {
public:
    void Init(Controller::ISceneTransitionHandler& scenes);

protected:
    void Start() override;

private:
    Platform::Engine::Routine MoveOn();

    Controller::ISceneTransitionHandler* _scenes = nullptr;
};

}  // namespace Vorn::Content
