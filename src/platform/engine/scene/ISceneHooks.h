#pragma once

namespace Vorn::Platform::Engine {

class Scene;

// What the application adds to every scene load. The app builds the scene's dependency-injection
// container in OnSceneBuilt (the scene's objects exist and none of them is awake yet, so their
// Init methods can run before Awake and Start) and discards it in OnSceneUnloaded (every object
// of the scene has had OnDisable and OnDestroy; the objects are freed right after the call).
class ISceneHooks {
public:
    virtual ~ISceneHooks() = default;
    virtual void OnSceneBuilt(Scene& scene) = 0;
    virtual void OnSceneUnloaded(Scene& scene) = 0;
};

}  // namespace Vorn::Platform::Engine
