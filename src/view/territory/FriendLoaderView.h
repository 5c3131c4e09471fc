#pragma once

#include "platform/engine/scene/Component.h"

namespace Vorn::Platform::Engine {
class GameObject;
}

namespace Vorn::View::Territory {

// Shows the friend's territory once the view-friend scene has started (it is built hidden, so
// that nothing of it shows before the friend's data is drawn).
class FriendLoaderView final : public Platform::Engine::Component {
public:
    // Editor field: the territory object.
    Platform::Engine::GameObject* Territory = nullptr;

protected:
    void Start() override;
};

}  // namespace Vorn::View::Territory
