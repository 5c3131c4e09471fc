#pragma once

#include "platform/engine/scene/GameObject.h"

#include <memory>

namespace Vorn::Platform::Engine {

// A reference to an object that may be destroyed before the reference is used: Get() answers
// null once Destroy was called on the object (or its scene unloaded). Copying is cheap.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject& object) : _token(object.AliveToken()) {}  // NOLINT: implicit on purpose
    ObjectRef(GameObject* object) : _token(object ? object->AliveToken() : nullptr) {}  // NOLINT

    GameObject* Get() const {
        GameObject* object = _token ? *_token : nullptr;
        return object && !object->IsDestroyed() ? object : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& other) const { return Get() == other.Get(); }
    void Reset() { _token.reset(); }

private:
    std::shared_ptr<GameObject*> _token;
};

}  // namespace Vorn::Platform::Engine
