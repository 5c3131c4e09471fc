#pragma once

#include "platform/engine/core/EngineServices.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform::Engine {

class ISceneHooks;

// Builds a scene's objects (the content of an editor scene).
using SceneBuilder = std::function<void(Scene&)>;

// The scenes of the application, registered by name and build index, one loaded at a time, and
// the lifecycle of every object and component (the frame loop of Engine calls the Run* steps).
//
// LoadScene only asks: the load completes at the start of the next frame. Then the old scene's
// components get OnDisable and OnDestroy (their routines end), the hooks' OnSceneUnloaded runs and
// the objects are freed; the new scene's builder makes its objects, the hooks' OnSceneBuilt runs,
// the new objects wake (Awake, OnEnable), SceneLoaded fires with the new scene, and Start follows
// in the same frame. A name or index that is not registered is logged ("Scene not found: {0}")
// and loads a placeholder scene (a magenta/black checker with the missing name) under the
// requested name, so the game goes on and the gap is visible.
//
// Before the first load the active scene is an empty start-up scene named "".
class SceneManager {
public:
    explicit SceneManager(EngineServices& services);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Registering a name or index again replaces the earlier entry (with a warning).
    void Register(std::string name, int buildIndex, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;
    // The hooks object must outlive the scenes it sees (or be reset to null first).
    void SetHooks(ISceneHooks* hooks) { _hooks = hooks; }

    // True when the scene is registered; false when the placeholder will be shown. A second request
    // before the first has completed replaces it.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    bool IsLoadPending() const { return _pending.has_value(); }

    Scene& ActiveScene() const { return *_active; }
    const std::string& ActiveSceneName() const { return _active->Name(); }
    // The scene of the objects kept across loads.
    Scene& PersistentScene() const { return *_persistent; }
    // Keeps a top-level object (and its children) alive across scene loads, like the app-wide
    // context object. A child object is refused with a warning.
    void KeepAcrossLoads(GameObject& root);

    // Fired after a load, when the new scene's objects are awake and before their Start.
    Event<Scene&>& SceneLoaded() { return _sceneLoaded; }

    // Ends the active and the persistent scene now (with the hooks for the active one); for the
    // application's shutdown. UnloadActive() ends only the active scene, so that the app-wide
    // container can be disposed while the components it holds on the persistent scene still live.
    void UnloadAll();
    void UnloadActive();

    // Steps of the frame loop (called by Engine).
    void CompletePendingLoad();
    void RunStarts();
    void RunFixedUpdate(float step);
    void RunUpdate(float frameTime);
    void RunLateUpdate(float frameTime);
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);
    void ProcessDestroyed();

    // Calls f(object) for every live object, active scene first, parents before children, siblings
    // in order (the drawing order). Objects destroyed or inactive in the hierarchy are skipped with
    // their children.
    template <typename F>
    void ForEachActiveObject(F&& f) const {
        VisitActive(*_active, f);
        VisitActive(*_persistent, f);
    }

    // Used by GameObject and Scene.
    void Attach(Component& component);
    void RefreshSubtree(GameObject& object);
    void Refresh(Component& component);
    void QueueDestroy(GameObject& object);

private:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct PendingLoad {
        std::string name;
        int buildIndex;
        SceneBuilder builder;  // empty: placeholder
    };

    template <typename F>
    static void VisitActive(const Scene& scene, F& f) {
        for (size_t i = 0; i < scene.RootCount(); ++i) VisitObject(scene.Root(i), f);
    }
    template <typename F>
    static void VisitObject(GameObject& object, F& f) {
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
        f(object);
        for (size_t i = 0; i < object.ChildCount(); ++i) VisitObject(object.Child(i), f);
    }

    void Request(PendingLoad load);
    void Unload(Scene& scene, bool withHooks);
    void DisableTree(GameObject& object);
    void DestroyTree(GameObject& object);
    void MarkDead(GameObject& object);
    void DropDeadComponents();
    void BuildPlaceholder(Scene& scene, const std::string& missing);

    EngineServices& _services;
    ISceneHooks* _hooks = nullptr;
    std::vector<Entry> _entries;
    std::optional<PendingLoad> _pending;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    // The start-up scene was not built through the hooks, so its end is not reported to them.
    bool _activeWasLoaded = false;
    Event<Scene&> _sceneLoaded;
    template <typename Run>
    static void RunPhase(std::vector<Component*>& list, bool Component::*inherits, Run run);
    static void Insert(std::vector<Component*>& list, Component& c);
    static void Erase(std::vector<Component*>& list, Component& c);
    void Track(Component& c);
    void Untrack(Component& c);
    uint64_t _nextOrder = 0;

    std::vector<Component*> _components;
    // The live, started components whose Update, LateUpdate or FixedUpdate may do something, in
    // the order they were attached; one that turns out to inherit the empty version is dropped
    // from that list for good. Hidden screens and finished objects cost the frames nothing.
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _fixedUpdaters;
    std::vector<Component*> _startQueue;
    std::vector<GameObject*> _destroyQueue;
    std::vector<GameObject*> _destroyBatch;
};

}  // namespace Vorn::Platform::Engine
