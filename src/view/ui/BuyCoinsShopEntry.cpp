/*
 * Stores the coin controller and territory level, and leaves the subscriptions to the shared base.
 */
#include "view/ui/BuyCoinsShopEntry.h"

namespace Vorn::View::UI {

void BuyCoinsShopEntry::Init(Platform::Signals::SignalHub& signalBus, Controller::Purchasing::IPurchasing& purchasing,
                          Controller::Purchasing::IPayoutCalculator& payoutCalculator, Controller::ICoinController& controller,
                          Model::ITerritoryLevel& territoryLevel) {
    _controller = &controller;
    _territoryLevel = &territoryLevel;
    // Also refreshes price and payout at once if the store is available.
    InitBase(signalBus, purchasing, payoutCalculator);
}

}  // namespace Vorn::View::UI
