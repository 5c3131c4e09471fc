#pragma once

#include "view/ui/ShopEntryBase.h"

namespace Vorn::Controller {
class SpinController;
}
namespace Vorn::Model {
class ITerritoryLevel;
}

namespace Vorn::View::UI {

// A shop button of a spins package; it keeps the spin controller and the territory level for the flows.
class BuySpinsShopEntry final : public ShopEntryBase {
public:
    void Init(Platform::Signals::SignalHub& signalBus, Controller::Purchasing::IPurchasing& purchasing,
              Controller::Purchasing::IPayoutCalculator& payoutCalculator, Controller::SpinController& controller,
              Model::ITerritoryLevel& territoryLevel);

private:
    Controller::SpinController* _controller = nullptr;
    Model::ITerritoryLevel* _territoryLevel = nullptr;
};

}  // namespace Vorn::View::UI
