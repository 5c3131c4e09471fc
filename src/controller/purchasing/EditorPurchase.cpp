/*
 * Runs the shop's purchase flow without a store. Initialize() reports the shop as ready, which
 * also lets the payouts be calculated, and StartPurchase() then goes through the signals of a
 * successful purchase and credits the payout itself.
 */
#include "controller/purchasing/EditorPurchase.h"

#include "controller/IResourceHandler.h"
#include "controller/purchasing/IPayoutCalculator.h"
#include "model/PurchaseStatus.h"
#include "platform/signals/SignalHub.h"
#include "signals/PurchaseEvent.h"
#include "signals/PurchaseInitializeStart.h"
#include "signals/PurchasesInitialized.h"
#include "signals/backend/Purchase.h"

namespace Vorn::Controller::Purchasing {

EditorPurchase::EditorPurchase(Platform::Signals::SignalHub& signalBus, Model::PurchaseStatus& purchaseStatus,
                               IPayoutCalculator& payoutCalculator, IResourceHandler& resourceHandler)
    : _signalBus(signalBus),
      _purchaseStatus(purchaseStatus),
      _payoutCalculator(payoutCalculator),
      _resourceHandler(resourceHandler) {}

void EditorPurchase::Initialize() {
    // Must come before PurchasesInitialized: PayoutCalculator reacts to that signal by asking this
    // status, and calculates nothing while it is false.
    _purchaseStatus.SetIsAvailable(true);
    _signalBus.Fire<Signals::PurchaseInitializeStart>();
    _signalBus.Fire(Signals::PurchasesInitialized(true));
}

bool EditorPurchase::IsAvailable() const { return _purchaseStatus.IsAvailable(); }

std::string EditorPurchase::GetLocalizedPrice(const std::string&) const { return "1$"; }

void EditorPurchase::StartPurchase(const std::string& title) {
    // Looked up once, so the amount announced in the done event is the same one that is credited
    // below.
    const auto payout = _payoutCalculator.GetPayout(title);
    // Pending comes before done, so listeners see both stages although no time passes between
    // them.
    _signalBus.Fire(Signals::PurchaseEvent::CreatePending());
    _signalBus.Fire(Signals::PurchaseEvent::CreateDone(true, payout, title));
    _signalBus.Fire(Signals::Backend::Purchase{"receipt", title});
    _resourceHandler.GainResource(payout);
}

}  // namespace Vorn::Controller::Purchasing
