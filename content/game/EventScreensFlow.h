#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/Flow.h"

#include <array>
#include <string>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Controller::Purchasing {
class IPurchasing;
}
namespace Vorn::View::SlotMachine {
class PaylineCombinationEventHandler;
}
namespace Vorn::View::UI {
class MenuScreen;
class RevengeMenuView;
}  // namespace Vorn::View::UI

namespace Vorn::Content {

// The graph of the news, revenge, steal-spin and leaderboard screens: the menu signal opens the
// screen of its action (and closes the others), the tabs switch between revenge and steal spins,
// a revenge's attack request runs the attack as a spin's attack does, and the buy button buys the
// revenge package.
class EventScreensFlow final : public Platform::FlowGraph::Flow {
public:
    struct Parts {
        Required<View::UI::MenuScreen> news = nullptr;
        Required<View::UI::MenuScreen> revenge = nullptr;
        Required<View::UI::MenuScreen> stealSpins = nullptr;
        Required<View::UI::MenuScreen> leaderboard = nullptr;
        Required<View::UI::RevengeMenuView> revengeMenu = nullptr;
        Required<Platform::Engine::Button> stealSpinsTab = nullptr;  // on the revenge screen
        Required<Platform::Engine::Button> revengeTab = nullptr;     // on the steal-spin screen
        Required<Platform::Engine::Button> buyRevenge = nullptr;
        Required<Platform::Engine::GameObject> noRevengeLeft = nullptr;  // shown while no point is left
        Optional<Controller::Purchasing::IPurchasing> purchasing = nullptr;
        std::string revengePackage;  // the title of the package that pays revenge points ("": none)
        Optional<View::SlotMachine::PaylineCombinationEventHandler> combinations = nullptr;
    };
    struct Signals {
        const Platform::FlowGraph::SignalDefinition* menu = nullptr;
        const Platform::FlowGraph::SignalDefinition* executeAction = nullptr;
        const Platform::FlowGraph::SignalDefinition* revengeBuy = nullptr;
        const Platform::FlowGraph::SignalDefinition* revengeAmountChanged = nullptr;
    };

    EventScreensFlow(Platform::FlowGraph::FlowSignalHub& hub, Signals signals, Parts parts);

protected:
    void Awake() override;

private:
    std::array<View::UI::MenuScreen*, 4> Screens() const;
    // Opens that screen (null: none) and closes the other ones of this flow.
    void Show(View::UI::MenuScreen* screen);

    Signals _signals;
    Parts _parts;
    std::array<Platform::Engine::EventSubscription, 7> _clicks;
};

}  // namespace Vorn::Content
