/*
 * Registers the catalogue's packages with the platform store and turns the store's callbacks into
 * granted resources and signals. Prices and purchases are served only once OnInitialized has
 * stored the store's controller and raised the shared availability flag. A purchase then goes from
 * StartPurchase to the store and comes back through ProcessPurchase or OnPurchaseFailed. The
 * successful Done event fired by ProcessPurchase also reaches this object's own subscription,
 * which confirms the purchase at the store.
 */
#include "controller/purchasing/PurchaseController.h"

#include "controller/IAppsflyerTracking.h"
#include "controller/IResourceHandler.h"
#include "controller/purchasing/IPayoutCalculator.h"
#include "model/PurchaseStatus.h"
#include "platform/log/Log.h"
#include "platform/services/purchasing/IPurchaseStore.h"
#include "platform/services/purchasing/IStoreController.h"
#include "platform/services/purchasing/Product.h"
#include "platform/signals/SignalHub.h"
#include "signals/PurchaseEvent.h"
#include "signals/PurchaseInitializeStart.h"
#include "signals/PurchasesInitialized.h"
#include "signals/backend/Purchase.h"
#include "tables/PurchaseDB.h"

namespace Vorn::Controller::Purchasing {

namespace {

namespace Services = Platform::Services;

// Cuts blanks at both ends and keeps inner ones: " a b\n" becomes "a b", and text made only of
// blanks becomes empty.
std::string Trim(const std::string& text) {
    constexpr const char* blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    // Without this exit, substr would get npos as its start and throw std::out_of_range.
    if (first == std::string::npos) return {};
    // The + 1 counts the last character itself: for " ab " first is 1 and the last non-blank is 2,
    // so the length is 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

PurchaseController::PurchaseController(Platform::Signals::SignalHub& signalBus, const Tables::PurchaseDB& purchaseDB,
                                       IPayoutCalculator& payoutCalculator, IResourceHandler& resourceHandler,
                                       Model::PurchaseStatus& purchaseStatus, IAppsflyerTracking& appsflyer,
                                       Services::IPurchaseStore& store)
    : _signalBus(signalBus),
      _purchaseDB(purchaseDB),
      _payoutCalculator(payoutCalculator),
      _resourceHandler(resourceHandler),
      _purchaseStatus(purchaseStatus),
      _appsflyer(appsflyer) {
    // One definition per package, in table order; the product type comes from the category, so all
    // packages of a category share it.
    std::vector<Services::ProductDefinition> products;
    for (const auto& category : purchaseDB.PackageCategories)
        for (const auto& package : category.Packages)
            products.push_back({Trim(package.ProductIDAndroid), category.ProductType});
    store.Initialize(*this, std::move(products));
    _purchaseEvent = signalBus.Subscribe<Signals::PurchaseEvent>([this](const Signals::PurchaseEvent& event) {
        // The Done event for an unknown product carries success = false and is skipped here, which
        // leaves that purchase open in the store.
        if (event.status == Signals::PurchaseEventStatus::Done && event.success && event.id) ConfirmPending(*event.id);
    });
}

// Only announces the start; the store itself was already asked to initialise in the constructor.
void PurchaseController::Initialize() { _signalBus.Fire<Signals::PurchaseInitializeStart>(); }

bool PurchaseController::IsAvailable() const { return _purchaseStatus.IsAvailable(); }

void PurchaseController::OnInitialized(Services::IStoreController& controller) {
    Platform::Log::Info("OnInitialized");
    // Must be set before the flag is raised and the signal fired: GetLocalizedPrice and
    // StartPurchase test only the flag before they dereference this pointer.
    _storeController = &controller;
    _purchaseStatus.SetIsAvailable(true);
    _signalBus.Fire(Signals::PurchasesInitialized(true));
}

// Leaves the pointer and the availability flag as they are. The signal is fired on failure as
// well, so listeners learn that the attempt has ended either way.
void PurchaseController::OnInitializeFailed(Services::InitializationFailureReason reason) {
    Platform::Log::Error("OnInitializeFailed: {0}", Json::EnumName(reason));
    _signalBus.Fire(Signals::PurchasesInitialized(false));
}

std::string PurchaseController::GetLocalizedPrice(const std::string& title) const {
    if (!IsAvailable()) return {};
    const auto id = _purchaseDB.GetID(title);
    // A title without an id and an id the store does not know both end as a null product, so one
    // check handles both.
    const Services::Product* product = id ? _storeController->FindProduct(*id) : nullptr;
    if (!product) {
        Platform::Log::Error("GetLocalizedPrice: " + title);
        return {};
    }
    return product->localizedPriceString;
}

void PurchaseController::StartPurchase(const std::string& title) {
    if (!IsAvailable()) return;
    const auto id = _purchaseDB.GetID(title);
    if (!id) {
        // Nothing to ask the store for: no purchase starts, so no pending event either.
        Platform::Log::Error("StartPurchase: no package titled " + title);
        return;
    }
    // Fired before the store is asked, so that listeners see the pending state ahead of any
    // outcome, even one reported from inside InitiatePurchase.
    _signalBus.Fire(Signals::PurchaseEvent::CreatePending());
    _storeController->InitiatePurchase(*id);
}

void PurchaseController::ConfirmPending(const std::string& id) {
    // Tests the pointer rather than the availability flag; before OnInitialized the call does
    // nothing.
    if (_storeController) _storeController->ConfirmPendingPurchase(id);
}

Services::PurchaseProcessingResult PurchaseController::ProcessPurchase(const Services::Product& product) {
    const auto title = _purchaseDB.GetTitle(product.id);
    if (!title) {
        _signalBus.Fire(Signals::PurchaseEvent::CreateDone(false, Model::ResourcePayout::None(), product.id));
        Platform::Log::Error("GetTitle error: " + product.id);
        // Paid but not ours to grant: kept open in the store, so that it can be restored once the
        // catalogue knows it again, rather than consumed without anything in return.
        return Services::PurchaseProcessingResult::Pending;
    }
    // The payout is looked up by title, not by product id, which is why an id without a title
    // cannot be granted.
    const auto payout = _payoutCalculator.GetPayout(*title);
    // Granted before the Done event, so that its listeners run after the resources have been
    // handed over.
    _resourceHandler.GainResource(payout);
    _appsflyer.Purchase(product.localizedPrice.ToString(), product.isoCurrencyCode);
    _signalBus.Fire(Signals::PurchaseEvent::CreateDone(true, payout, product.id));
    // Comes last because the player's grant does not depend on it: an unreadable receipt costs the
    // backend message and an error line, and the purchase still ends as Complete.
    const auto receipt = _receiptParser.GetReceiptBase64(
        product.receipt, GooglePurchaseReceiptParser::PriceMicros(product.localizedPrice), product.isoCurrencyCode);
    if (receipt)
        _signalBus.Fire(Signals::Backend::Purchase{*receipt, product.id});
    else
        Platform::Log::Error("ProcessPurchase: receipt of {0} unreadable, not sent: {1}", product.id,
                             receipt.ErrorMessage());
    return Services::PurchaseProcessingResult::Complete;
}

void PurchaseController::OnPurchaseFailed(const Services::Product&, Services::PurchaseFailureReason reason) {
    Platform::Log::Error("OnPurchaseFailed: {0}", Json::EnumName(reason));
    // The event is created without the product or the reason; the reason appears only in the log.
    _signalBus.Fire(Signals::PurchaseEvent::CreateFailed());
}

}  // namespace Vorn::Controller::Purchasing
