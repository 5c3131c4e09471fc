#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/Flow.h"

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Scene;
}  // namespace Vorn::Platform::Engine
namespace Vorn::View::UI {
class MenuButton;
class SettingsView;
}  // namespace Vorn::View::UI
namespace Vorn::Installer {
class SceneWiring;
}
namespace Vorn::Controller {
class SoundController;
}

namespace Vorn::Content {

// The Game scene's settings panel and its graph: the gear button raises the menu signal with
// Settings, which opens the panel; the panel shows the player's id, and its buttons open the
// support page or close it.
class SettingsFlow final : public Platform::FlowGraph::Flow {
public:
    struct Parts {
        Required<Platform::Engine::Button> gear = nullptr;
        Required<View::UI::MenuButton> menuButton = nullptr;
        Required<Platform::Engine::GameObject> panel = nullptr;
        Required<View::UI::SettingsView> settings = nullptr;
        Required<Platform::Engine::Button> support = nullptr;
        Required<Platform::Engine::Button> close = nullptr;
        Required<Platform::Engine::Button> sound = nullptr;
        Required<Platform::Engine::Button> music = nullptr;
        Controller::SoundController* switches = nullptr;  // null: the two switches stay hidden
    };

    // Adds the gear, the panel and this flow to the scene.
    static void AddTo(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

    SettingsFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& menu, Parts parts);

protected:
    void Awake() override;

private:
    void ShowSwitches();

    const Platform::FlowGraph::SignalDefinition& _menu;
    Parts _parts;
    Platform::Engine::EventSubscription _onGear;
    Platform::Engine::EventSubscription _onSupport;
    Platform::Engine::EventSubscription _onClose;
    Platform::Engine::EventSubscription _onSound;
    Platform::Engine::EventSubscription _onMusic;
};

}  // namespace Vorn::Content
