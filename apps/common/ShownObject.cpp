/*
 * Finds a visible object by name, walking the scene's roots and their children parent first. The
 * result is null when no shown object has the name.
 */
#include "common/ShownObject.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

#include <functional>

namespace Vorn::Apps {

namespace {

bool IsInside(const Platform::Engine::GameObject& object, const Platform::Engine::GameObject& outer) {
    for (auto* up = object.Parent(); up; up = up->Parent())
        if (up == &outer) return true;
    return false;
}

}  // namespace

Platform::Engine::GameObject* FindShown(const Platform::Engine::Scene& scene, const std::string& name) {
    Platform::Engine::GameObject* found = nullptr;
    std::function<void(Platform::Engine::GameObject&)> visit = [&](Platform::Engine::GameObject& object) {
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
        if (object.Name() == name) {
            // A later namesake counts only inside the current match: with Play holding another
            // Play, the inner one wins, and a separate Play after them is skipped.
            if (found && !IsInside(object, *found)) return;
            found = &object;
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) visit(object.Child(i));
    };
    for (size_t i = 0; i < scene.RootCount(); ++i) visit(scene.Root(i));
    return found;
}

}  // namespace Vorn::Apps
