#pragma once

#include "platform/engine/scene/Component.h"

namespace Vorn::Platform::Engine {
class AndroidBridge;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}

namespace Vorn::View::UI {

// The Android back key: raises Signal globally in every frame in which the key is held, and the
// scene's flow decides what it means (close the game, go back to the slot machine, ...).
class BackButtonQuit final : public Platform::Engine::Component {
public:
    // Editor field: set by the scene content after AddComponent; nothing is raised while unset.
    const Platform::FlowGraph::SignalDefinition* Signal = nullptr;

    // Ends the application by finishing the current Android activity. The bridge is passed in:
    // a static has no engine of its own to reach it through.
    static void CloseApp(Platform::Engine::AndroidBridge& android);

protected:
    void Update(float frameTime) override;
};

}  // namespace Vorn::View::UI
