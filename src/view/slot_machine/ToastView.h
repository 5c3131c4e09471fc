#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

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

// Turns the toast signals into the flows' toast signals.
class ToastView final : public Platform::Engine::Component {
public:
    // Editor fields.
    const Platform::FlowGraph::SignalDefinition* _energyDrainedToast = nullptr;      // no arguments
    const Platform::FlowGraph::SignalDefinition* _maxBetModificatorToast = nullptr;  // the new maximum (int32_t)
    // mode (InteractionMode), name (std::string), coins (int64_t), picture (Model::Picture)
    const Platform::FlowGraph::SignalDefinition* _attackToast = nullptr;
    const Platform::FlowGraph::SignalDefinition* _viewTerritoryToast = nullptr;  // name (std::string)

    void Init(Platform::Signals::SignalHub& signalBus, const Model::IBets& bets);

private:
    const Model::IBets* _bets = nullptr;
    Platform::Signals::Connection _onToast;
    Platform::Signals::Connection _onAttackToast;
    Platform::Signals::Connection _onViewTerritoryToast;
};

}  // namespace Vorn::View::SlotMachine
