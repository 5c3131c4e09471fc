#pragma once

#include "controller/ISceneTransitionHandler.h"
#include "platform/LifeGuard.h"
#include "platform/di/Roles.h"
#include "platform/engine/core/EventSubscription.h"

#include <cstdint>
#include <memory>

namespace Vorn::Platform::Engine {
class Scene;
class SceneManager;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class SceneTransitionStatus;
}

namespace Vorn::Controller {

class ITargetController;

// Changes scenes for the whole game and announces each arrival with SceneTransitioned. A switch
// sets the status at once; the scene load it asks for completes in a later frame, and until it
// has, every further switch is refused. Before the Attack, Raid and ViewFriend scenes the target
// is refreshed first, and the load is asked for only when the refresh has answered.
//
// Only the loads this handler asked for are arrivals: the start scene (loaded by the application
// itself) and any load made directly on the engine fire nothing and leave the status as it is.
class SceneTransitionHandler final : public ISceneTransitionHandler, public Platform::DI::IInitializable {
public:
    SceneTransitionHandler(Platform::Signals::SignalHub& signalBus, Model::SceneTransitionStatus& status,
                           ITargetController& targets, Platform::Engine::SceneManager& scenes);

    bool IsInTransition() const override;
    bool SwitchToScene(Scenes scene, bool isAfterLevelUp, bool canSwitchToIdentity) override;

    // Listens to the engine's scene-loaded event from now on.
    void Initialize() override;

private:
    // The active scene as a value; the start scene (Launch) while the engine shows none of the
    // game's scenes yet.
    Scenes CurrentScene() const;
    void Load(uint64_t switchId);
    void OnSceneLoaded(Platform::Engine::Scene& scene);

    Platform::Signals::SignalHub& _signalBus;
    Model::SceneTransitionStatus& _status;
    ITargetController& _targets;
    Platform::Engine::SceneManager& _scenes;
    Platform::Engine::EventSubscription _onSceneLoaded;
    // Numbers the switches, so that a late or repeated refresh answer loads nothing.
    uint64_t _switchId = 0;
    bool _loadRequested = false;
    // Refresh answers may come after this handler is gone (a fetch still running at shutdown).
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller
