/*
 * Stores the spin controller and territory level, then hands the remaining setup to the base.
 */
#include "view/ui/BuySpinsShopEntry.h"

namespace Vorn::View::UI {

void BuySpinsShopEntry::Init(Platform::Signals::SignalHub& signalBus, Controller::Purchasing::IPurchasing& purchasing,
                          Controller::Purchasing::IPayoutCalculator& payoutCalculator, Controller::SpinController& controller,
                          Model::ITerritoryLevel& territoryLevel) {
    _controller = &controller;
    _territoryLevel = &territoryLevel;
    // Ends with a first refresh, which changes nothing while the store is unavailable.
    InitBase(signalBus, purchasing, payoutCalculator);
}

}  // namespace Vorn::View::UI
