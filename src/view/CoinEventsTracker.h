#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::View {

// Tells the flows that the coin amount was written (the coin counter's cue).
class CoinEventsTracker final : public Platform::Engine::Component {
public:
    // Editor field, raised without arguments.
    const Platform::FlowGraph::SignalDefinition* _moneyAmountChanged = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus);

private:
    Platform::Signals::Connection _onCoins;
};

}  // namespace Vorn::View
