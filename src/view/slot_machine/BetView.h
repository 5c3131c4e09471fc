#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

#include <cstdint>

namespace Vorn::Controller {
class BetController;
}
namespace Vorn::Model {
class IBets;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View::SlotMachine {

// The bet display and button: tells the flows when the bet or its maximum changed and steps the
// bet when pressed.
class BetView final : public Platform::Engine::Component {
public:
    // Editor fields, raised without arguments.
    const Platform::FlowGraph::SignalDefinition* _betModificatorChanged = nullptr;
    const Platform::FlowGraph::SignalDefinition* _betMaxModificatorChanged = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Controller::BetController& controller,
              const Model::IBets& bets);

    // The multiplier the next press selects.
    int32_t NextModificator() const;
    int32_t CurrentModificator() const;
    int32_t MaxModificator() const;
    // The bet button.
    void SetNextModificator();

private:
    Controller::BetController* _controller = nullptr;
    const Model::IBets* _bets = nullptr;
    Platform::Signals::Connection _onBet;
    Platform::Signals::Connection _onMaxBet;
};

}  // namespace Vorn::View::SlotMachine
