#pragma once

#include "platform/engine/core/EngineServices.h"
#include "platform/engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform::Engine {

class Screen;

// A loaded scene: its name, build index and top-level objects. Scenes are made by the
// SceneManager; the active scene lives until the next load completes, the persistent scene (the
// home of objects kept across loads) as long as the engine.
//
// Objects created while the scene is being built (by its builder, or by a template during
// Instantiate) are not awake until the building ends; objects created in a live scene wake at
// once.
class Scene {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    Scene(PassKey, EngineServices& services, std::string name, int buildIndex, bool persistent);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // -1 for the start-up scene, a placeholder scene and the persistent scene.
    int BuildIndex() const { return _buildIndex; }
    bool IsPersistent() const { return _persistent; }
    bool IsBuilding() const { return _buildDepth > 0; }

    // A new empty object, a child of `parent` (which may sit in another scene: the object then
    // belongs to that scene) or top-level when parent is null. Drawn after its earlier siblings.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A new object filled by the template; `beforeAwake` (optional) runs after the template and
    // before any of the new objects wakes (the place to inject dependencies).
    GameObject& Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent = nullptr,
                            const std::function<void(GameObject&)>& beforeAwake = {});
    // A copy of `original` made by running its template (SetTemplate). An object without a template
    // is logged ("Instantiate: {0} has no template") and gives an empty object of the same name.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr,
                            const std::function<void(GameObject&)>& beforeAwake = {});
    // Same as object.Destroy().
    void Destroy(GameObject& object) { object.Destroy(); }

    size_t RootCount() const { return _roots.size(); }
    GameObject& Root(size_t index) const { return *_roots[index]; }
    // The first object of that name, depth first over the top-level objects in order, or null.
    // Destroyed objects are skipped.
    GameObject* Find(std::string_view name) const;
    template <typename T>
    T* FindComponent() const {
        for (const auto& root : _roots) {
            if (root->IsDestroyed()) continue;
            if (T* found = root->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }

    EngineServices& Services() const { return _services; }
    const Screen& GetScreen() const;

    static std::unique_ptr<Scene> Make(EngineServices& services, std::string name, int buildIndex, bool persistent) {
        return std::make_unique<Scene>(PassKey{}, services, std::move(name), buildIndex, persistent);
    }

private:
    friend class GameObject;
    friend class SceneManager;

    void BeginBuild() { ++_buildDepth; }
    // Wakes what was created while building once the outermost build ends.
    void EndBuild();

    EngineServices& _services;
    std::string _name;
    int _buildIndex;
    bool _persistent;
    int _buildDepth = 0;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _waitingToWake;
};

}  // namespace Vorn::Platform::Engine
