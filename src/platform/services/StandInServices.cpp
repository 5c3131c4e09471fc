/*
 * Builds the purchase store with its signer, clock and optional file, then pumps it before ads and
 * AppsFlyer. The signer is settled first, because the store takes it at construction.
 */
#include "platform/services/StandInServices.h"

#include "platform/log/Log.h"

namespace Vorn::Platform::Services {

namespace {

ReceiptSigner MakeSigner(const std::optional<std::filesystem::path>& folder) {
    if (folder) {
        auto loaded = ReceiptSigner::LoadOrCreate(*folder / ReceiptSigner::KeyFileName);
        if (loaded) return *loaded;
        // Purchases still work; the backend refuses their receipts, which the log explains.
        Log::Error("purchase store: signing key unusable ({0}); receipts are signed with a key of this run only",
                   loaded.ErrorMessage());
    }
    // Reached without a folder or after a failed load. This key is not written to the folder here,
    // so the next run tries the file again.
    auto generated = ReceiptSigner::Generate();
    if (!generated) {
        Log::Error("purchase store: {0}", generated.ErrorMessage());
        std::abort();  // libsodium cannot run: nothing of the store's can work
    }
    return *generated;
}

}  // namespace

// Without a folder the store gets no file path for its open purchases.
StandInServices::StandInServices(const StoreCatalogue& catalogue, const IClock& clock,
                                 const std::optional<std::filesystem::path>& folder, const ISealer* sealer)
    : _purchaseStore(std::make_unique<StandInPurchaseStore>(
          catalogue, MakeSigner(folder), clock, folder ? std::optional(*folder / OpenPurchasesFileName) : std::nullopt,
          sealer)) {}

void StandInServices::Pump() {
    _purchaseStore->Pump();
    _ads.Pump();
    _appsflyer.Pump();
}

}  // namespace Vorn::Platform::Services
