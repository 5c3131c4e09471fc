/*
 * Builds and searches a scene's object tree, and holds back waking while a build is open. The
 * template form of Instantiate brackets CreateObject, the template and beforeAwake between
 * BeginBuild and EndBuild. Components attached to the scene meanwhile gather in _waitingToWake,
 * and closing the outermost build hands them to SceneManager::Refresh.
 */
#include "platform/engine/scene/Scene.h"

#include "platform/engine/core/Screen.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/log/Log.h"

namespace Vorn::Platform::Engine {

Scene::Scene(PassKey, EngineServices& services, std::string name, int buildIndex, bool persistent)
    : _services(services), _name(std::move(name)), _buildIndex(buildIndex), _persistent(persistent) {}

Scene::~Scene() = default;

const Screen& Scene::GetScreen() const { return _services.screen; }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    Scene& target = parent ? parent->GetScene() : *this;
    auto object = std::make_unique<GameObject>(GameObject::PassKey{}, target, std::move(name));
    GameObject& ref = *object;
    ref._parent = parent;
    (parent ? parent->_children : target._roots).push_back(std::move(object));
    ref.UpdateActiveInHierarchy();
    return ref;
}

GameObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent,
                               const std::function<void(GameObject&)>& beforeAwake) {
    Scene& target = parent ? parent->GetScene() : *this;
    // The build is opened on the scene that receives the object, which is the parent's when there
    // is one. Attach asks that scene whether it is building, so counting on this one instead would
    // let components wake before the template has finished.
    target.BeginBuild();
    GameObject& object = target.CreateObject("Object", parent);
    if (objectTemplate) {
        object.SetTemplate(objectTemplate);
        objectTemplate(object);
    }
    if (beforeAwake) beforeAwake(object);
    target.EndBuild();
    return object;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent,
                               const std::function<void(GameObject&)>& beforeAwake) {
    const ObjectTemplate* objectTemplate = original.Template();
    if (!objectTemplate) {
        Log::Error("Instantiate: {0} has no template", original.Name());
        GameObject& empty = CreateObject(original.Name(), parent);
        if (beforeAwake) beforeAwake(empty);
        return empty;
    }
    ObjectTemplate copy = *objectTemplate;  // the original may change while the copy is built
    return Instantiate(copy, parent, beforeAwake);
}

namespace {

GameObject* FindIn(const GameObject& object, std::string_view name) {
    if (object.IsDestroyed()) return nullptr;
    if (object.Name() == name) return const_cast<GameObject*>(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = FindIn(object.Child(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& root : _roots) {
        if (GameObject* found = FindIn(*root, name)) return found;
    }
    return nullptr;
}

void Scene::EndBuild() {
    // Builds nest: a template that instantiates another into the same scene takes the depth
    // through 1, 2, 1, 0, and waking waits for the 0.
    if (--_buildDepth > 0) return;
    std::vector<Component*> waking;
    // Empty the member before the walk: Refresh runs Awake and OnEnable, which may attach more
    // components and would otherwise grow the vector being iterated.
    waking.swap(_waitingToWake);
    for (Component* component : waking) _services.scenes.Refresh(*component);
}

}  // namespace Vorn::Platform::Engine
