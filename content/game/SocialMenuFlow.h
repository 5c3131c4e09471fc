#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/Flow.h"

#include <vector>

namespace Vorn::Platform::Engine {
class Button;
class Scene;
}  // namespace Vorn::Platform::Engine
namespace Vorn::View::UI {
class MenuButton;
class MenuScreen;
}  // namespace Vorn::View::UI

namespace Vorn::Content {

// The graph of the social menu bar: a bar button raises the menu signal with its action; a menu
// action closes every menu screen of another action (the screen's own flow opens the screen of
// that action). Screens are found in the scene wherever their content put them.
class SocialMenuFlow final : public Platform::FlowGraph::Flow {
public:
    struct Entry {
        Required<Platform::Engine::Button> button = nullptr;
        Required<View::UI::MenuButton> menuButton = nullptr;
    };

    SocialMenuFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& menu,
                   std::vector<Entry> entries, Platform::Engine::Scene& scene);

protected:
    void Awake() override;

private:
    const Platform::FlowGraph::SignalDefinition& _menu;
    std::vector<Entry> _entries;
    Platform::Engine::Scene& _scene;
    std::vector<Platform::Engine::EventSubscription> _clicks;
};

}  // namespace Vorn::Content
