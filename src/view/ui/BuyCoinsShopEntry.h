#pragma once

#include "view/ui/ShopEntryBase.h"

namespace Vorn::Controller {
class ICoinController;
}
namespace Vorn::Model {
class ITerritoryLevel;
}

namespace Vorn::View::UI {

// A shop button of a coins package; it keeps the coin controller and the territory level for the flows.
class BuyCoinsShopEntry final : public ShopEntryBase {
public:
    void Init(Platform::Signals::SignalHub& signalBus, Controller::Purchasing::IPurchasing& purchasing,
              Controller::Purchasing::IPayoutCalculator& payoutCalculator, Controller::ICoinController& controller,
              Model::ITerritoryLevel& territoryLevel);

private:
    Controller::ICoinController* _controller = nullptr;
    Model::ITerritoryLevel* _territoryLevel = nullptr;
};

}  // namespace Vorn::View::UI
