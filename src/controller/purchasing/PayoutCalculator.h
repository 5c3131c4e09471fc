#pragma once

#include "controller/purchasing/IPayoutCalculator.h"
#include "platform/signals/Connection.h"
#include "tables/GameResources.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class ITerritoryLevel;
class PurchaseStatus;
}
namespace Vorn::Tables {
class PurchaseDB;
class CoinPayoutVariables;
}

namespace Vorn::Controller::Purchasing {

// The payout table of the shop: recomputed for the player's level whenever the store becomes
// ready and whenever a territory is initialised, while the store is available.
class PayoutCalculator final : public IPayoutCalculator {
public:
    PayoutCalculator();

    void Init(Platform::Signals::SignalHub& signalBus, Model::ITerritoryLevel& territoryLevel,
              const Tables::PurchaseDB& purchaseDB, const Tables::CoinPayoutVariables& coinPayoutVariables,
              Model::PurchaseStatus& purchaseStatus);

    Model::ResourcePayout GetPayout(const std::string& title) const override;

    // Clears the table and fills it for zero-based territory level.
    void CalculatePayout(int32_t level);

    // Tier 1 grows with the level by bracket; each higher tier builds on the one below, rounded to
    // 100000 (tiers 2 to 4) or 10000000 (tiers 5, 6). Saturates at the 32-bit limits.
    int32_t GetCoinPayout(int32_t tier, int32_t levelOneBased) const;
    static int32_t GetEnergyPayout(int32_t tier, int32_t levelOneBased);

private:
    void OnPayoutTrigger();

    Platform::Signals::SignalHub* _signalBus = nullptr;
    Model::ITerritoryLevel* _territoryLevel = nullptr;
    const Tables::PurchaseDB* _purchaseDB = nullptr;
    const Tables::CoinPayoutVariables* _coinPayoutVariables = nullptr;
    Model::PurchaseStatus* _purchaseStatus = nullptr;
    std::map<std::string, Model::ResourcePayout> _payouts;
    std::map<Model::GameResources, std::function<int32_t(int32_t, int32_t)>> _formulas;
    Platform::Signals::Connection _territoryInitialization;
    Platform::Signals::Connection _purchasesInitialized;
};

}  // namespace Vorn::Controller::Purchasing
