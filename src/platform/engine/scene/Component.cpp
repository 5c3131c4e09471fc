/*
 * Links a component to the scene manager and the routine scheduler, both reached through the scene
 * of its object. Services() needs that object, so the calls that can come before attachment test
 * _gameObject first.
 */
#include "platform/engine/scene/Component.h"

#include "platform/engine/routine/RoutineScheduler.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/log/Log.h"

namespace Vorn::Platform::Engine {

RectTransform& Component::Transform() const { return _gameObject->Transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before attachment only the flag is stored.
    if (_gameObject) Services().scenes.Refresh(*this);
}

bool Component::IsActiveAndEnabled() const {
    return !_destroyed && _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_destroyed || !_gameObject || !_gameObject->ActiveInHierarchy()) {
        Log::Warning("StartRoutine: {0} is inactive", _gameObject ? _gameObject->Name() : std::string("?"));
        return {};
    }
    // Passing this as owner is what lets StopAllRoutines find the routine again.
    return Services().routines.Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
    // Clears the caller's own handle, which is taken by reference.
    handle = {};
}

void Component::StopAllRoutines() {
    if (_gameObject) Services().routines.StopOwnedBy(this);
}

EngineServices& Component::Services() const { return _gameObject->GetScene().Services(); }

}  // namespace Vorn::Platform::Engine
