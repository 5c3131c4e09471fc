#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/RectTransform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vorn::Platform::Engine {

class GameObject;
class Scene;

// What instantiating a template does: fills a freshly created, empty object (its name, layout,
// components and children). Components are C++ classes, so a template is code: the scene
// builder's function that made the original object.
using ObjectTemplate = std::function<void(GameObject&)>;

// An object of a scene: a name, an active flag, a layout rectangle, components and children.
// Objects are made by their scene (Scene::CreateObject / Instantiate) and owned by their parent
// (or the scene for top-level objects); references stay valid until the object is destroyed,
// which happens at the end of the frame in which Destroy was called, or when its scene unloads.
class GameObject {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    GameObject(PassKey, Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every parent active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    RectTransform& Transform() { return _rect; }
    const RectTransform& Transform() const { return _rect; }

    Scene& GetScene() const { return *_scene; }
    GameObject* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    GameObject& Child(size_t index) const { return *_children[index]; }
    // A descendant by a path of names separated by '/' ("Reels/Reel0"), or null.
    GameObject* FindChild(std::string_view path) const;
    // Moves the object under a new parent (null: top level of its scene), keeping its layout
    // values. A parent in another scene moves the object to that scene. Making an object its own
    // descendant is refused and logged.
    void SetParent(GameObject* parent);
    size_t SiblingIndex() const;
    // Later siblings are drawn on top and hit first.
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->IsDestroyed()) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    // This object's or the nearest descendant's (depth first), active or not.
    template <typename T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(size_t index) const { return *_components[index]; }

    // Destroys the object and its children at the end of the frame (OnDisable, OnDestroy, then
    // freed). Calling it again does nothing.
    void Destroy();
    // True from the call of Destroy on (also while the object waits for the end of the frame).
    bool IsDestroyed() const { return _destroyRequested; }

    // A reference that turns null when the object is destroyed (see ObjectRef).
    const std::shared_ptr<GameObject*>& AliveToken() const { return _alive; }

    // The function that built this object, for Scene::Instantiate(original).
    void SetTemplate(ObjectTemplate objectTemplate) { _template = std::move(objectTemplate); }
    const ObjectTemplate* Template() const { return _template ? &_template : nullptr; }

private:
    friend class Scene;
    friend class SceneManager;

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy();
    void SetSceneRecursive(Scene& scene);
    bool IsDescendantOf(const GameObject& other) const;

    Scene* _scene;
    std::shared_ptr<GameObject*> _alive;
    std::string _name;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectTransform _rect;
    ObjectTemplate _template;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _killed = false;
};

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace Vorn::Platform::Engine
