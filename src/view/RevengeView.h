#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

#include <cstdint>

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class Revenge;
}
namespace Vorn::Controller {
class RevengeController;
}

namespace Vorn::View {

// The revenge points for the flow graphs: they read them, grant more, and hear of every change
// through _revengeAmountChangedSignal (one argument: true when no point is left).
class RevengeView final : public Platform::Engine::Component {
public:
    // Editor field: raised globally on every change of the points.
    const Platform::FlowGraph::SignalDefinition* _revengeAmountChangedSignal = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, const Model::Revenge& revenge,
              Controller::RevengeController& revengeController);

    int32_t RevengeAmount() const;
    void Gain(int32_t amount);

private:
    const Model::Revenge* _revenge = nullptr;
    Controller::RevengeController* _revengeController = nullptr;
    Platform::Signals::Connection _onRevengeAmount;
};

}  // namespace Vorn::View
