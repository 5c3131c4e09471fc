#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/Flow.h"
#include "platform/signals/Connection.h"

#include <array>
#include <string>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::View::UI {
class UpgradeScreen;
}

namespace Vorn::Content {

// The upgrade screen's graph: five cards, one per character, each with the character's picture,
// name, level and the price of its next step, and a button that upgrades it (or heals it, when
// damaged). A card's button is off while the coins do not cover the price, and for a character
// at its top level: nothing is offered there. The cards are drawn again whenever the territory or
// the coins change, and when they come into view.
class UpgradeCardsFlow final : public Platform::FlowGraph::Flow {
public:
    struct Card {
        Required<Platform::Engine::Image> portrait = nullptr;
        Required<Platform::Engine::GameObject> damaged = nullptr;
        Required<Platform::Engine::Text> name = nullptr;
        Required<Platform::Engine::Text> level = nullptr;
        Required<Platform::Engine::Text> price = nullptr;
        Required<Platform::Engine::Button> button = nullptr;
        Required<Platform::Engine::Text> buttonLabel = nullptr;
    };

    UpgradeCardsFlow(Platform::FlowGraph::FlowSignalHub& hub, Platform::Signals::SignalHub& signalBus,
                     View::UI::UpgradeScreen& screen, const std::array<Card, 5>& cards);

    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

private:
    Platform::Signals::SignalHub& _signalBus;
    View::UI::UpgradeScreen& _screen;
    std::array<Card, 5> _cards;
    std::array<Platform::Engine::EventSubscription, 5> _clicks;
    Platform::Signals::Connection _onCoins;
    Platform::Signals::Connection _onTerritory;
    Platform::Signals::Connection _onInitialization;
};

}  // namespace Vorn::Content
