#pragma once

#include "platform/engine/scene/Component.h"

namespace Vorn::Controller {
class ISceneTransitionHandler;
}

// A debug button that opens the world map directly. (In the global namespace, as the editor's
// scenes name it.)
class DebugOpenWorldMap final : public Vorn::Platform::Engine::Component {
public:
    void Init(Vorn::Controller::ISceneTransitionHandler& scenes);

    void OnButton();

private:
    Vorn::Controller::ISceneTransitionHandler* _scenes = nullptr;
};
