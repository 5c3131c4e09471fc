#pragma once

#include "platform/engine/scene/Component.h"
#include "vocabulary/Scenes.h"

namespace Vorn::Controller {
class ISceneTransitionHandler;
}
namespace Vorn::Model {
class SceneTransitionStatus;
}

// The scene switch as the flow graphs and buttons of a scene see it. It stays in the global
// namespace: the editor's graphs name it without one. Calls made before Init are refused with a
// warning.
class SceneTransitionHandlerView final : public Vorn::Platform::Engine::Component {
public:
    void Init(Vorn::Controller::ISceneTransitionHandler& handler, Vorn::Model::SceneTransitionStatus& status);

    bool IsInTransition() const;
    // The scene left by the last switch.
    Vorn::Controller::Scenes LastFromScene() const;
    // A switch to another scene (not to the current one, not after a level-up); false when refused.
    bool SwitchToScene(Vorn::Controller::Scenes scene);

private:
    bool IsWired(const char* operation) const;

    Vorn::Controller::ISceneTransitionHandler* _handler = nullptr;
    Vorn::Model::SceneTransitionStatus* _status = nullptr;
};
