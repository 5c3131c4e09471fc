#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

#include <string>

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller::Purchasing {
class IPurchasing;
}

namespace Vorn::View {

// The shop's side for buttons and flows: starts purchases, reads prices, and raises
// `_purchaseFinishedSignal` (success flag, payout) when a purchase has ended.
class PurchaseView final : public Platform::Engine::Component {
public:
    void Init(Platform::Signals::SignalHub& signalBus, Controller::Purchasing::IPurchasing& purchasing);

    void StartPurchase(const std::string& title);
    std::string GetLocalPrice(const std::string& title) const;

    // Editor field: raised with (bool success, Model::ResourcePayout payout); none: nothing raised.
    const Platform::FlowGraph::SignalDefinition* _purchaseFinishedSignal = nullptr;

private:
    Controller::Purchasing::IPurchasing* _purchasing = nullptr;
    Platform::Signals::Connection _purchaseEvent;
};

}  // namespace Vorn::View
