/*
 * Runs one scene switch at a time. SwitchToScene records the switch in the status model and loads
 * the scene, for some scenes only after the target's data has been refreshed; OnSceneLoaded then
 * ends the transition and announces it. The switch id and the load flag make sure that late or
 * repeated refresh answers load nothing.
 */
#include "controller/SceneTransitionHandler.h"

#include "controller/ITargetController.h"
#include "model/SceneTransitionStatus.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/SceneTransitioned.h"

#include <string>

namespace Vorn::Controller {

namespace {

// The scenes that show the target's territory: its data is fetched again before they load.
bool ShowsTarget(Scenes scene) { return scene == Scenes::Raid || scene == Scenes::Attack || scene == Scenes::ViewFriend; }

}  // namespace

SceneTransitionHandler::SceneTransitionHandler(Platform::Signals::SignalHub& signalBus,
                                               Model::SceneTransitionStatus& status, ITargetController& targets,
                                               Platform::Engine::SceneManager& scenes)
    : _signalBus(signalBus), _status(status), _targets(targets), _scenes(scenes) {}

void SceneTransitionHandler::Initialize() {
    _onSceneLoaded = _scenes.SceneLoaded().Subscribe([this](Platform::Engine::Scene& scene) { OnSceneLoaded(scene); });
}

bool SceneTransitionHandler::IsInTransition() const { return _status.IsInTransition(); }

bool SceneTransitionHandler::SwitchToScene(Scenes scene, bool isAfterLevelUp, bool canSwitchToIdentity) {
    // A number cast to Scenes may have no name, and the name is what the scene is loaded by.
    if (Json::EnumName(scene).empty()) {
        Platform::Log::Warning("SwitchToScene: {0} is no scene of the game", static_cast<int32_t>(scene));
        return false;
    }
    // A request during a switch is dropped, not queued; the false result is how the caller learns
    // of it.
    if (_status.IsInTransition()) return false;
    const Scenes current = CurrentScene();
    if (current == scene && !canSwitchToIdentity) return false;

    _status.SetIsAfterLevelUp(isAfterLevelUp);
    // Set before the refresh is asked for, because Load refuses to run outside a transition and
    // the answer may come at once.
    _status.SetIsInTransition(true);
    _status.SetFromScene(current);
    _status.SetToScene(scene);
    // Gives the switch its own number: an answer kept from switch 4 no longer matches once switch
    // 5 has begun.
    const uint64_t switchId = ++_switchId;
    Platform::Log::Info("Switching scene from {0} to {1}", Json::EnumName(current), Json::EnumName(scene));

    if (ShowsTarget(scene)) {
        _targets.RefreshTarget([this, alive = _life.Get(), switchId] {
            // The answer may arrive after this handler is gone, so the guard is checked before any
            // member is touched.
            if (!Platform::LifeGuard::Alive(alive)) return;
            Load(switchId);
        });
    } else {
        Load(switchId);
    }
    return true;
}

Scenes SceneTransitionHandler::CurrentScene() const {
    const std::string& name = _scenes.ActiveSceneName();
    if (auto parsed = Json::ParseEnum<Scenes>(name)) return *parsed;
    Platform::Log::Warning("The active scene \"{0}\" is none of the game's scenes; leaving it counts as leaving Launch",
                           name);
    // SwitchToScene needs some scene to leave, so an unknown name does not stop the switch.
    return Scenes::Launch;
}

void SceneTransitionHandler::Load(uint64_t switchId) {
    // Only the first answer for the switch under way loads its scene.
    if (switchId != _switchId || !_status.IsInTransition() || _loadRequested) return;
    // Raised before loading, which blocks a second answer and lets OnSceneLoaded recognise the
    // load as its own.
    _loadRequested = true;
    _scenes.LoadScene(Json::EnumName(_status.ToScene()));
}

void SceneTransitionHandler::OnSceneLoaded(Platform::Engine::Scene&) {
    // Scenes loaded by other means end no transition and fire no signal.
    if (!_loadRequested) return;
    _loadRequested = false;
    _status.SetState(Model::SceneTransitionStatus::States::FromScene);
    // Ended before the signal fires, so that a listener can begin the next switch straight away.
    _status.SetIsInTransition(false);
    _signalBus.Fire(Signals::SceneTransitioned(_status.FromScene(), _status.ToScene()));
}

}  // namespace Vorn::Controller
