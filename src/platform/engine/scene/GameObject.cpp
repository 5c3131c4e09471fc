/*
 * Keeps the object tree consistent: each object is owned by one list, its parent's children or the
 * roots of its scene, and caches whether it is active in the hierarchy. Changes to the tree or to
 * the active flag first update this state, then hand the subtree to the scene manager, which reads
 * the result. Destroy only marks and queues the object.
 */
#include "platform/engine/scene/GameObject.h"

#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Vorn::Platform::Engine {


GameObject::GameObject(PassKey, Scene& scene, std::string name)
    : _scene(&scene), _alive(std::make_shared<GameObject*>(this)), _name(std::move(name)), _rect(*this) {}

// Every ObjectRef shares this cell, so clearing it makes them all answer null.
GameObject::~GameObject() { *_alive = nullptr; }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateActiveInHierarchy();
    _scene->Services().scenes.RefreshSubtree(*this);
}

void GameObject::UpdateActiveInHierarchy() {
    // Reads the parent's cached flag, so a parent must be updated before its children; the
    // recursion keeps that order.
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    for (auto& child : _children) child->UpdateActiveInHierarchy();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        // Without a slash the count is npos and part takes the whole rest. "Reels/Reel0" yields
        // "Reels", then "Reel0" below it.
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->_children) {
            // Skipping destroyed children lets a live sibling of the same name be found in the
            // same frame.
            if (!child->IsDestroyed() && child->_name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null.
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
    for (const GameObject* o = _parent; o; o = o->_parent) {
        if (o == &other) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == _parent) return;
    // A parent inside the own subtree would form a cycle that no root owns.
    if (parent && (parent == this || parent->IsDescendantOf(*this))) {
        Log::Error("SetParent: {0} cannot become a child of itself", _name);
        return;
    }
    auto& from = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is taken out before the erase, which would otherwise delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    Scene& target = parent ? *parent->_scene : *_scene;
    _parent = parent;
    if (&target != _scene) SetSceneRecursive(target);
    (parent ? parent->_children : target._roots).push_back(std::move(self));
    UpdateActiveInHierarchy();
    _scene->Services().scenes.RefreshSubtree(*this);
}

void GameObject::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

size_t GameObject::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    size_t current = SiblingIndex();
    index = std::min(index, list.size() - 1);
    if (index == current) return;
    if (index > current) {
        // Shifts the siblings between by one and keeps their order: in A B C D, moving A to index
        // 2 gives B C A D.
        std::rotate(list.begin() + current, list.begin() + current + 1, list.begin() + index + 1);
    } else {
        std::rotate(list.begin() + index, list.begin() + current, list.begin() + current + 1);
    }
}

void GameObject::SetAsLastSibling() {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    SetSiblingIndex(list.size() - 1);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Set before the scene manager gets the component, since its Services() and Transform() go
    // through this pointer.
    ref._gameObject = this;
    _components.push_back(std::move(component));
    _scene->Services().scenes.Attach(ref);
}

void GameObject::Destroy() {
    if (_destroyRequested) return;
    _destroyRequested = true;
    _scene->Services().scenes.QueueDestroy(*this);
}

}  // namespace Vorn::Platform::Engine
