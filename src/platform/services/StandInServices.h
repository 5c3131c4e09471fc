#pragma once

#include "platform/services/ads/StandInAdService.h"
#include "platform/services/appsflyer/StandInAppsflyerSdk.h"
#include "platform/services/purchasing/StandInPurchaseStore.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Vorn::Platform {
class IClock;
class ISealer;
}  // namespace Vorn::Platform

namespace Vorn::Platform::Services {

// The stand-ins of the platform's purchase store, ad service and AppsFlyer SDK, pumped together
// once per frame. With a folder, the store's signing key and its open purchases live there (sealed
// by sealer when one is given, which outlives this object); without one the key is made for this
// object and open purchases end with it.
class StandInServices {
public:
    static constexpr std::string_view OpenPurchasesFileName = "purchase-store.json";

    StandInServices(const StoreCatalogue& catalogue, const IClock& clock,
                    const std::optional<std::filesystem::path>& folder = {}, const ISealer* sealer = nullptr);

    StandInPurchaseStore& PurchaseStore() { return *_purchaseStore; }
    StandInAdService& Ads() { return _ads; }
    StandInAppsflyerSdk& Appsflyer() { return _appsflyer; }

    // Delivers every answer that is due: called once per frame before the game's ticks.
    void Pump();

private:
    std::unique_ptr<StandInPurchaseStore> _purchaseStore;
    StandInAdService _ads;
    StandInAppsflyerSdk _appsflyer;
};

}  // namespace Vorn::Platform::Services
