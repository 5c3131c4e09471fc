#pragma once

namespace Vorn::Platform::DI {
class Container;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Tables {
struct EnergyParameters;
class ShieldBrackets;
struct BetFactors;
class PaylineCombinationData;
class SymbolHelper;
struct TerritoryLevelDB;
struct FakeTargets;
struct StealSpinVariables;
class PurchaseDB;
class CoinPayoutVariables;
struct ServiceSettings;
struct TorvaleRewards;
}

namespace Vorn::Installer {

struct GameAssets;

// The app-wide container's main installer: the signal hub and its signals, the models, the
// controllers, purchasing, push and the data assets, in that order.
class DefaultInstaller {
public:
    explicit DefaultInstaller(const GameAssets& assets);

    void InstallBindings(Platform::DI::Container& container);

private:
    void DeclareSignals(Platform::Signals::SignalHub& hub);
    void BindModels(Platform::DI::Container& container);
    void BindControllers(Platform::DI::Container& container);
    void BindPurchasing(Platform::DI::Container& container);
    void BindPush(Platform::DI::Container& container);
    void BindDataAssets(Platform::DI::Container& container);
    // Bribes, invites and the social post event.
    void BindSocial(Platform::DI::Container& container);
    void BindFacebook(Platform::DI::Container& container);

    // The data assets this installer hands out.
    const Tables::EnergyParameters& _energyParameters;
    const Tables::ShieldBrackets& _brackets;
    const Tables::PaylineCombinationData& _paylineCombinationData;
    const Tables::SymbolHelper& _symbolHelper;
    const Tables::BetFactors& _betFactors;
    const Tables::TerritoryLevelDB& _territoryLevelDB;
    const Tables::FakeTargets& _randomTargets;
    const Tables::StealSpinVariables& _stealSpinVariables;
    const Tables::PurchaseDB& _purchaseDB;
    const Tables::CoinPayoutVariables& _coinPayoutVariables;
    const Tables::ServiceSettings& _serviceSettings;
    const Tables::TorvaleRewards& _torvaleRewards;
};

}  // namespace Vorn::Installer
