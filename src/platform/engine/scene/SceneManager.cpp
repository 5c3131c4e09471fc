/*
 * Completes scene loads and drives components from attaching through waking, starting and updating
 * to being destroyed and freed. Refresh compares a component's flags with the state of its object
 * and fires the callbacks that are due; RunStarts then puts started components into the update
 * lists that RunPhase walks. Destruction goes in stages, callbacks first and memory last, because
 * a callback may create or destroy further objects. The lists hold raw pointers, so dead
 * components must leave them before their objects are freed.
 */
#include "platform/engine/scene/SceneManager.h"

#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/routine/RoutineScheduler.h"
#include "platform/engine/scene/ISceneHooks.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Vorn::Platform::Engine {

SceneManager::SceneManager(EngineServices& services)
    : _services(services),
      _active(Scene::Make(services, "", -1, false)),
      _persistent(Scene::Make(services, "Persistent", -1, true)) {
    // Room for a busy scene, so that ordinary frames never grow these lists.
    _components.reserve(4096);
    _updaters.reserve(4096);
    _lateUpdaters.reserve(4096);
    _fixedUpdaters.reserve(4096);
    _startQueue.reserve(1024);
    _destroyQueue.reserve(256);
    _destroyBatch.reserve(256);
}

SceneManager::~SceneManager() {
    Unload(*_active, false);
    Unload(*_persistent, false);
}

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
    // The scan goes on after a match because one registration can displace two entries: with A at
    // 1 and B at 2 registered, adding A at 2 removes both, the first by name and the second by
    // index.
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->name == name || it->buildIndex == buildIndex) {
            Log::Warning("SceneManager: {0} (build index {1}) replaces {2} (build index {3})", name, buildIndex,
                         it->name, it->buildIndex);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    _entries.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.name == name; });
}

bool SceneManager::LoadScene(std::string_view name) {
    for (const auto& entry : _entries) {
        if (entry.name == name) {
            // The request holds its own copy of the entry, so registering the scene again before
            // the load completes does not change what will be built.
            Request({entry.name, entry.buildIndex, entry.builder});
            return true;
        }
    }
    Log::Error("Scene not found: {0}", name);
    // An unknown name is still queued, with an empty builder, which CompletePendingLoad takes as
    // the sign to build the placeholder.
    Request({std::string(name), -1, {}});
    return false;
}

bool SceneManager::LoadScene(int buildIndex) {
    for (const auto& entry : _entries) {
        if (entry.buildIndex == buildIndex) {
            Request({entry.name, entry.buildIndex, entry.builder});
            return true;
        }
    }
    Log::Error("Scene not found: build index {0}", buildIndex);
    Request({fmt::format("#{0}", buildIndex), -1, {}});
    return false;
}

void SceneManager::Request(PendingLoad load) {
    if (_pending) Log::Info("LoadScene: {0} replaces the pending load of {1}", load.name, _pending->name);
    _pending = std::move(load);
}

void SceneManager::CompletePendingLoad() {
    if (!_pending) return;
    // Take the request out before running callbacks. A LoadScene call made by OnDestroy, the
    // builder or a hook then becomes a new pending load that waits for the next call, instead of
    // being wiped or altering this one.
    PendingLoad load = std::move(*_pending);
    _pending.reset();

    Unload(*_active, _activeWasLoaded);
    _active = Scene::Make(_services, load.name, load.buildIndex, false);
    _activeWasLoaded = true;
    Scene& scene = *_active;
    // Holding the build open across both the builder and OnSceneBuilt lets the hook see the
    // finished tree before a component in it has had Awake.
    scene.BeginBuild();
    if (load.builder) {
        load.builder(scene);
    } else {
        BuildPlaceholder(scene, load.name);
    }
    if (_hooks) _hooks->OnSceneBuilt(scene);
    scene.EndBuild();
    Log::Info("Scene loaded: {0}", scene.Name());
    _sceneLoaded.Invoke(scene);
}

void SceneManager::BuildPlaceholder(Scene& scene, const std::string& missing) {
    GameObject& root = scene.CreateObject("Placeholder");
    root.Transform().Stretch();
    root.AddComponent<Image>(_services.sprites.Placeholder());
    // As a child of the root, the label is visited after the image in drawing order, so the text
    // lands on top.
    GameObject& label = scene.CreateObject("MissingName", &root);
    label.Transform().Stretch();
    label.AddComponent<Text>("Missing scene: " + missing, 32.0f).SetColor(Color::White());
}

// Gives the whole tree OnDisable before the first OnDestroy, then runs the hook, and frees the
// objects last. The loops use indices and reread the size because a callback may add top-level
// objects, which would invalidate iterators.
void SceneManager::Unload(Scene& scene, bool withHooks) {
    // Objects of this scene waiting for the end of the frame go now.
    std::erase_if(_destroyQueue, [&](GameObject* o) { return &o->GetScene() == &scene; });
    for (size_t i = 0; i < scene._roots.size(); ++i) DisableTree(*scene._roots[i]);
    for (size_t i = 0; i < scene._roots.size(); ++i) DestroyTree(*scene._roots[i]);
    if (withHooks && _hooks) _hooks->OnSceneUnloaded(scene);
    // Anything created during the callbacks above dies with the scene as well.
    for (size_t i = 0; i < scene._roots.size(); ++i) MarkDead(*scene._roots[i]);
    std::erase_if(_destroyQueue, [&](GameObject* o) { return &o->GetScene() == &scene; });
    // This must come before the roots are cleared: the filter reads _destroyed through the
    // pointers, which clearing would leave dangling.
    DropDeadComponents();
    scene._roots.clear();
}

// Leaves a fresh unnamed scene behind, so ActiveScene still has something to return. Resetting
// _activeWasLoaded keeps the hooks from being told of an unload for that empty scene.
void SceneManager::UnloadActive() {
    _pending.reset();
    Unload(*_active, _activeWasLoaded);
    _active = Scene::Make(_services, "", -1, false);
    _activeWasLoaded = false;
}

void SceneManager::UnloadAll() {
    UnloadActive();
    Unload(*_persistent, false);
}

void SceneManager::DisableTree(GameObject& object) {
    // From here on Refresh returns early for this object's components, so a callback that enables
    // one of them cannot bring it back to life.
    object._killed = true;
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._live) {
            // The flag drops before the callback, so a second visit to the component does not call
            // OnDisable again.
            c._live = false;
            Untrack(c);
            c.OnDisable();
        }
    }
    for (size_t i = 0; i < object._children.size(); ++i) DisableTree(*object._children[i]);
}

void SceneManager::DestroyTree(GameObject& object) {
    object._killed = true;
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        // A tree can be visited twice, for instance when a parent and its child are both queued;
        // this check keeps OnDestroy to one call per component.
        if (c._destroyed) continue;
        _services.routines.StopOwnedBy(&c);
        // A component that never had Awake, such as one on an object that was inactive throughout,
        // gets no OnDestroy either.
        if (c._awoken) c.OnDestroy();
        c._destroyed = true;
    }
    for (size_t i = 0; i < object._children.size(); ++i) DestroyTree(*object._children[i]);
}

// Closes a tree without running component callbacks. It catches components and children that were
// added during OnDisable or OnDestroy, after the earlier passes had gone by, and marks them so
// that DropDeadComponents removes them.
void SceneManager::MarkDead(GameObject& object) {
    object._killed = true;
    object._destroyRequested = true;
    for (auto& c : object._components) {
        if (!c->_destroyed) _services.routines.StopOwnedBy(c.get());
        c->_destroyed = true;
        if (c->_live) Untrack(*c);
        c->_live = false;
    }
    for (auto& child : object._children) MarkDead(*child);
}

void SceneManager::DropDeadComponents() {
    std::erase_if(_components, [](Component* c) { return c->_destroyed; });
    std::erase_if(_updaters, [](Component* c) { return c->_destroyed; });
    std::erase_if(_lateUpdaters, [](Component* c) { return c->_destroyed; });
    std::erase_if(_fixedUpdaters, [](Component* c) { return c->_destroyed; });
    std::erase_if(_startQueue, [](Component* c) { return c->_destroyed; });
}

void SceneManager::QueueDestroy(GameObject& object) { _destroyQueue.push_back(&object); }

void SceneManager::ProcessDestroyed() {
    if (_destroyQueue.empty()) return;
    // Callbacks may destroy more objects: kill them in the same pass before anything is freed,
    // so that no queued pointer can outlive its object.
    size_t done = 0;
    // Each round moves the queue to the end of the batch and handles just the new part. If
    // destroying A makes its OnDestroy destroy B, round one covers index 0 and round two starts
    // with first at 1.
    while (!_destroyQueue.empty()) {
        size_t first = _destroyBatch.size();
        _destroyBatch.insert(_destroyBatch.end(), _destroyQueue.begin(), _destroyQueue.end());
        _destroyQueue.clear();
        for (size_t i = first; i < _destroyBatch.size(); ++i) {
            // Already killed means an earlier entry's tree included this object, or it was queued
            // twice.
            if (!_destroyBatch[i]->_killed) DisableTree(*_destroyBatch[i]);
        }
        for (size_t i = first; i < _destroyBatch.size(); ++i) DestroyTree(*_destroyBatch[i]);
        done = _destroyBatch.size();
    }
    for (size_t i = 0; i < done; ++i) MarkDead(*_destroyBatch[i]);
    DropDeadComponents();
    // Free only the topmost destroyed objects (their descendants go with them); find them all
    // before freeing any, since a freed object's descendants may be listed too.
    size_t tops = 0;
    // Compacts the batch in place; tops never passes i, so no unread entry is overwritten. With
    // parent P and child C queued as C, P, P, C is dropped for its destroyed ancestor, the first P
    // is kept and the second is a duplicate.
    for (size_t i = 0; i < done; ++i) {
        GameObject* object = _destroyBatch[i];
        bool ancestorDestroyed = false;
        for (GameObject* p = object->_parent; p && !ancestorDestroyed; p = p->_parent)
            ancestorDestroyed = p->_destroyRequested;
        bool duplicate = std::find(_destroyBatch.begin(), _destroyBatch.begin() + tops, object) !=
                         _destroyBatch.begin() + tops;
        if (!ancestorDestroyed && !duplicate) _destroyBatch[tops++] = object;
    }
    for (size_t i = 0; i < tops; ++i) {
        GameObject* object = _destroyBatch[i];
        // Ownership lies in the parent's child list or the scene's roots, so erasing the entry
        // there is what frees the object and its descendants.
        auto& list = object->_parent ? object->_parent->_children : object->_scene->_roots;
        auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
        if (it != list.end()) list.erase(it);
    }
    _destroyBatch.clear();
}

void SceneManager::KeepAcrossLoads(GameObject& root) {
    if (root._parent) {
        Log::Warning("KeepAcrossLoads: {0} is not a top-level object", root.Name());
        return;
    }
    Scene& from = *root._scene;
    if (&from == _persistent.get()) return;
    auto it = std::find_if(from._roots.begin(), from._roots.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == from._roots.end()) return;
    // Moving the pointer out keeps the object alive while its old slot is erased, so references to
    // it stay valid.
    std::unique_ptr<GameObject> moved = std::move(*it);
    from._roots.erase(it);
    // The whole subtree must report the persistent scene: Unload picks queued objects by GetScene,
    // and Refresh asks that scene whether it is building.
    moved->SetSceneRecursive(*_persistent);
    _persistent->_roots.push_back(std::move(moved));
}

void SceneManager::Attach(Component& component) {
    // Order numbers only grow and are not reused, which gives the update lists a strict sort key.
    component._order = _nextOrder++;
    _components.push_back(&component);
    Scene& scene = component.GetGameObject().GetScene();
    if (scene.IsBuilding()) {
        scene._waitingToWake.push_back(&component);
    } else {
        Refresh(component);
    }
}

// Brings a component in line with its object's state and is harmless to repeat, since callbacks
// fire just on a change of _awoken or _live. Awake needs an active object but not an enabled
// component; OnEnable needs both.
void SceneManager::Refresh(Component& c) {
    GameObject& object = *c._gameObject;
    if (c._destroyed || object._killed) return;
    if (!c._awoken && object.GetScene().IsBuilding()) {
        object.GetScene()._waitingToWake.push_back(&c);  // wakes when the build ends
        return;
    }
    if (object.ActiveInHierarchy() && !c._awoken) {
        c._awoken = true;
        c.Awake();
        // Awake may have destroyed the object. It may also have disabled the component or its
        // object, which is why live is worked out after this point.
        if (c._destroyed || object._killed) return;
    }
    bool live = object.ActiveInHierarchy() && c._enabled && c._awoken;
    if (live && !c._live) {
        c._live = true;
        // Tracking comes before OnEnable so that a component which disables itself there is
        // removed again by the nested call. One that has not started stays out of the lists until
        // RunStarts, so no update precedes its Start.
        if (c._started) Track(c);
        c.OnEnable();
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _startQueue.push_back(&c);
        }
    } else if (!live && c._live) {
        c._live = false;
        Untrack(c);
        c.OnDisable();
    }
    // Routines end when the object becomes inactive; disabling just the component leaves them
    // running.
    if (!object.ActiveInHierarchy() && c._awoken) _services.routines.StopOwnedBy(&c);
}

void SceneManager::RefreshSubtree(GameObject& object) {
    for (size_t i = 0; i < object._components.size(); ++i) Refresh(*object._components[i]);
    for (size_t i = 0; i < object._children.size(); ++i) RefreshSubtree(*object._children[i]);
}

void SceneManager::RunStarts() {
    // The size is reread, so components queued by a Start call also start in this pass. Entries
    // are copied out before the call because the queue may reallocate.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        // Cleared even when the entry is skipped, so a component disabled before its Start is
        // queued again the next time it is enabled.
        c->_startQueued = false;
        if (c->_destroyed || c->_started || !c->_live) continue;
        c->_started = true;
        c->Start();
        // Start may have disabled or destroyed the component, and then it must not enter the
        // update lists.
        if (c->_live && !c->_destroyed) Track(*c);
    }
    _startQueue.clear();
}

// Keeps the list sorted by attach order and free of duplicates. With orders 2, 5 and 9, inserting
// 7 places it before 9, while inserting 5 again changes nothing.
void SceneManager::Insert(std::vector<Component*>& list, Component& c) {
    auto at = std::lower_bound(list.begin(), list.end(), c._order,
                               [](const Component* x, uint64_t order) { return x->_order < order; });
    if (at == list.end() || *at != &c) list.insert(at, &c);
}

// Does nothing when the component is absent, which lets Untrack try all three lists without
// knowing which ones hold it.
void SceneManager::Erase(std::vector<Component*>& list, Component& c) {
    auto at = std::lower_bound(list.begin(), list.end(), c._order,
                               [](const Component* x, uint64_t order) { return x->_order < order; });
    if (at != list.end() && *at == &c) list.erase(at);
}

void SceneManager::Track(Component& c) {
    if (!c._inheritsUpdate) Insert(_updaters, c);
    if (!c._inheritsLateUpdate) Insert(_lateUpdaters, c);
    if (!c._inheritsFixedUpdate) Insert(_fixedUpdaters, c);
}

void SceneManager::Untrack(Component& c) {
    Erase(_updaters, c);
    Erase(_lateUpdaters, c);
    Erase(_fixedUpdaters, c);
}

// Calls `run` on each component of `list` in order, then drops those that showed they inherit
// the empty version. A call may enable or disable components and so move the list under the
// walk: it then goes on after the current component by attach order, as a walk over all
// components would (ones enabled before it wait for the next frame, ones after it run now).
template <typename Run>
void SceneManager::RunPhase(std::vector<Component*>& list, bool Component::*inherits, Run run) {
    bool drop = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c->_live || !c->_started) continue;
        run(*c);
        // Read after the call, since it is the call that can show the method is inherited. The
        // removal itself waits until the walk is over, so that it does not shift the indices.
        drop = drop || c->*inherits;
        if (i >= list.size() || list[i] != c) {
            // For example, with orders 1, 4 and 6 the component 4 at index 1 disables 1. The list
            // becomes 4, 6, the search finds 6 at index 1, i is set to 0, and the loop's increment
            // lands on 6.
            auto next = std::upper_bound(list.begin(), list.end(), c->_order,
                                         [](uint64_t order, const Component* x) { return order < x->_order; });
            i = static_cast<size_t>(next - list.begin()) - 1;  // wraps to the start when next is first
        }
    }
    if (drop) std::erase_if(list, [inherits](Component* c) { return c->*inherits; });
}

void SceneManager::RunFixedUpdate(float step) {
    RunPhase(_fixedUpdaters, &Component::_inheritsFixedUpdate, [step](Component& c) { c.FixedUpdate(step); });
}

void SceneManager::RunUpdate(float frameTime) {
    RunPhase(_updaters, &Component::_inheritsUpdate, [frameTime](Component& c) { c.Update(frameTime); });
}

void SceneManager::RunLateUpdate(float frameTime) {
    RunPhase(_lateUpdaters, &Component::_inheritsLateUpdate, [frameTime](Component& c) { c.LateUpdate(frameTime); });
}

void SceneManager::BroadcastFocus(bool hasFocus) {
    // The count is fixed up front, so components attached by a callback miss this broadcast;
    // indexing stays valid if the list grows.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_live) c->OnApplicationFocus(hasFocus);
    }
}

void SceneManager::BroadcastPause(bool paused) {
    // As with focus, components attached during the broadcast are left out, and those not live are
    // skipped.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c->_live) c->OnApplicationPause(paused);
    }
}

}  // namespace Vorn::Platform::Engine
