#pragma once

#include <cstdint>

#include "platform/engine/core/EngineServices.h"
#include "platform/engine/routine/Routine.h"
#include "platform/engine/routine/RoutineHandle.h"

namespace Vorn::Platform::Engine {

class GameObject;
class RectTransform;

// The base of every behaviour on a scene object. Derive, override the lifecycle hooks you need,
// and add the component with `object.AddComponent<MyView>(constructor arguments...)`.
//
// Lifecycle (all on the main thread, see docs/engine.md for the frame order):
// - Awake: once, the first time the object is active in the hierarchy (after the scene's
//   container has been built for objects of a loading scene, after the template and the
//   before-awake callback for instantiated objects, at once for a component added to a live
//   active object). The constructor cannot reach the object; use Awake for that.
// - OnEnable / OnDisable: whenever the component becomes (or stops being) enabled on an object
//   active in the hierarchy.
// - Start: once, before the first Update, at the start phase of the next frame (in the frame of
//   the load for objects of a loaded scene).
// - Update(frameTime) each frame, LateUpdate(frameTime) after every Update of the frame,
//   FixedUpdate(fixedStep) once per fixed step; only while active and enabled and after Start.
// - OnDestroy: once, when the object (or the scene) is destroyed, if Awake ran.
// - OnApplicationFocus / OnApplicationPause: when the application gains or loses focus or is
//   paused or resumed, delivered at the start of the next frame to active, enabled components.
//
// Routines started by a component end when it is destroyed or its object becomes inactive.
// A component is owned by its object and destroyed with it; never delete one yourself.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }
    RectTransform& Transform() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }

    // Runs the routine up to its first wait. Refused (warning, empty handle) while the object is
    // inactive in the hierarchy or the component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // The first component of type T on the same object (this one included), or null.
    template <typename T>
    T* GetComponent() const;

    EngineServices& Services() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override one of these leaves the engine's list for it the first
    // time the base version runs, so that frames walk only the components with work to do.
    virtual void Update(float frameTime) {
        (void)frameTime;
        _inheritsUpdate = true;
    }
    virtual void LateUpdate(float frameTime) {
        (void)frameTime;
        _inheritsLateUpdate = true;
    }
    virtual void FixedUpdate(float fixedStep) {
        (void)fixedStep;
        _inheritsFixedUpdate = true;
    }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class GameObject;
    friend class SceneManager;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
    bool _inheritsUpdate = false;
    bool _inheritsLateUpdate = false;
    bool _inheritsFixedUpdate = false;
    uint64_t _order = 0;  // when it was attached: the order of the frame phases
};

}  // namespace Vorn::Platform::Engine
