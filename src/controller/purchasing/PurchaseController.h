/*
 * Declares the link between the shop's callers, the platform store and the signal hub. Callers use
 * the IPurchasing methods, the store reports through the IStoreListener methods, and start-up
 * enters through Initialize. The constructor's collaborators are held by reference and not owned,
 * while the store's controller arrives later by callback.
 */
#pragma once

#include "controller/purchasing/GooglePurchaseReceiptParser.h"
#include "controller/purchasing/IPurchasing.h"
#include "platform/di/Roles.h"
#include "platform/services/purchasing/IStoreListener.h"
#include "platform/signals/Connection.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Platform::Services {
class IPurchaseStore;
}
namespace Vorn::Model {
class PurchaseStatus;
}
namespace Vorn::Tables {
class PurchaseDB;
}

namespace Vorn::Controller {
class IAppsflyerTracking;
class IResourceHandler;
}

namespace Vorn::Controller::Purchasing {

class IPayoutCalculator;

// The purchase store's connection and the purchase flow: a paid purchase is granted, reported to
// AppsFlyer, announced, and its receipt handed on for the backend, in one sequence.
class PurchaseController final : public IPurchasing,
                                 public Platform::Services::IStoreListener,
                                 public Platform::DI::IInitializable {
public:
    // Starts the store with one product per package; the store must outlive this controller.
    PurchaseController(Platform::Signals::SignalHub& signalBus, const Tables::PurchaseDB& purchaseDB,
                       IPayoutCalculator& payoutCalculator, IResourceHandler& resourceHandler,
                       Model::PurchaseStatus& purchaseStatus, IAppsflyerTracking& appsflyer,
                       Platform::Services::IPurchaseStore& store);

    // Fires the start signal and does not wait for the store.
    void Initialize() override;

    bool IsAvailable() const override;
    // Empty while the store is unavailable, when the title has no id, or when the store lacks the
    // product; the last two are logged.
    std::string GetLocalizedPrice(const std::string& title) const override;
    void StartPurchase(const std::string& title) override;
    // Called by the controller's own PurchaseEvent handler too.
    void ConfirmPending(const std::string& id) override;

    void OnInitialized(Platform::Services::IStoreController& controller) override;
    void OnInitializeFailed(Platform::Services::InitializationFailureReason reason) override;
    // Pending only if the catalogue has no title for the product's id; otherwise Complete.
    Platform::Services::PurchaseProcessingResult ProcessPurchase(const Platform::Services::Product& product) override;
    void OnPurchaseFailed(const Platform::Services::Product& product,
                          Platform::Services::PurchaseFailureReason reason) override;

private:
    Platform::Signals::SignalHub& _signalBus;
    const Tables::PurchaseDB& _purchaseDB;
    IPayoutCalculator& _payoutCalculator;
    IResourceHandler& _resourceHandler;
    // Holds the availability flag outside this class, so other users of the same object see the
    // change made by OnInitialized.
    Model::PurchaseStatus& _purchaseStatus;
    IAppsflyerTracking& _appsflyer;
    GooglePurchaseReceiptParser _receiptParser;
    // Not owned; null until OnInitialized.
    Platform::Services::IStoreController* _storeController = nullptr;
    // The handler captures this, so the subscription must not outlive the controller.
    Platform::Signals::Connection _purchaseEvent;
};

}  // namespace Vorn::Controller::Purchasing
