#pragma once

#include "platform/services/FrameQueue.h"
#include "platform/services/purchasing/IPurchaseSheet.h"
#include "platform/services/purchasing/IPurchaseStore.h"
#include "platform/services/purchasing/IStoreController.h"
#include "platform/services/purchasing/Product.h"
#include "platform/services/purchasing/ReceiptSigner.h"
#include "platform/services/purchasing/StoreCatalogue.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Platform {
class IClock;
class ISealer;
}  // namespace Vorn::Platform

namespace Vorn::Platform::Services {

// Our own purchase store for a machine without one. It sells the listings of its catalogue,
// answers in a later frame (Pump), signs every receipt with its Ed25519 key, and keeps each
// purchase that was paid (or whose payment is outstanding) but not consumed, delivering it again
// at the next start. With a state file the open purchases survive the process; without one they
// last as long as the object. With a sealer the state file is sealed (its receipts carry purchase
// tokens), like the protected values of the preference store, and it is mode 0600.
//
// Steering: FailInitialization before Initialize; SetNextOutcome before a purchase. With a sheet
// (SetSheet) every purchase is first shown on it and charged only once the person buys; a cancel
// answers UserCancelled.
class StandInPurchaseStore final : public IPurchaseStore, public IStoreController {
public:
    // A purchase the store still holds open.
    struct OpenPurchase {
        std::string orderId;
        std::string productId;
        std::string receipt;
        bool paid = false;  // false: payment outstanding, it clears by the next start

        VORN_FIELDS(OpenPurchase, orderId, productId, receipt, paid)
    };

    // The name the state file's text is sealed under.
    static constexpr std::string_view SealName = "purchaseStore.openPurchases";

    // sealer, when given, outlives this object.
    StandInPurchaseStore(StoreCatalogue catalogue, ReceiptSigner signer, const IClock& clock,
                         std::optional<std::filesystem::path> stateFile = {}, const ISealer* sealer = nullptr);

    void Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) override;
    const Product* FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;

    // Delivers the answers that were due before this frame; answers queued meanwhile wait for the
    // next call.
    void Pump() { _due.Pump(); }

    void FailInitialization(InitializationFailureReason reason) { _initializationFailure = reason; }
    // The answer to the next purchase only; later ones succeed again.
    void SetNextOutcome(PurchaseOutcome outcome) { _nextOutcome = outcome; }
    // The sheet must outlive the store's use of it, or be unset first; null: no sheet. A purchase
    // the old sheet still asked about is dropped with it (nothing was charged).
    void SetSheet(IPurchaseSheet* sheet) {
        _sheet = sheet;
        _asking = false;
    }

    bool IsInitialized() const { return _initialized; }
    const std::vector<OpenPurchase>& OpenPurchases() const { return _open; }
    int ConsumedCount() const { return _consumed; }
    const ReceiptSigner& Signer() const { return _signer; }

private:
    void Later(std::function<void()> action) { _due.Later(std::move(action)); }
    OpenPurchase MakePurchase(const std::string& productId);
    // A known product, checked by InitiatePurchase.
    void Charge(const std::string& productId, PurchaseOutcome outcome);
    void Fail(Product subject, PurchaseFailureReason reason);
    void Deliver(const std::string& orderId);
    void Consume(const std::string& orderId);
    const StoreListing* FindListing(const std::string& productId) const;
    Product MakeProduct(const StoreListing& listing, ProductType type) const;
    void LoadState();
    void SaveState();

    StoreCatalogue _catalogue;
    ReceiptSigner _signer;
    const IClock& _clock;
    std::optional<std::filesystem::path> _stateFile;
    const ISealer* _sealer = nullptr;
    IStoreListener* _listener = nullptr;
    std::vector<Product> _products;
    std::vector<OpenPurchase> _open;
    // The state file holds exactly _open (read intact at the start, or written since).
    bool _stateSaved = false;
    FrameQueue _due;
    std::optional<InitializationFailureReason> _initializationFailure;
    PurchaseOutcome _nextOutcome = PurchaseOutcome::Success;
    IPurchaseSheet* _sheet = nullptr;
    bool _asking = false;  // the sheet is up: a second purchase waits for no second sheet
    bool _initialized = false;
    int _consumed = 0;
};

}  // namespace Vorn::Platform::Services
