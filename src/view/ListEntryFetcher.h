#pragma once

#include "platform/engine/scene/Component.h"

#include <vector>

namespace Vorn::Platform::Engine {
class GameObject;
}

namespace Vorn::View {

// Lists the direct children of an object for the flow graphs, read afresh whenever it becomes
// visible.
class ListEntryFetcher final : public Platform::Engine::Component {
public:
    // Editor field.
    Platform::Engine::GameObject* _childObjectHolder = nullptr;

    const std::vector<Platform::Engine::GameObject*>& ChildObjects() const { return _childObjects; }

protected:
    void OnEnable() override;

private:
    std::vector<Platform::Engine::GameObject*> _childObjects;
};

}  // namespace Vorn::View
