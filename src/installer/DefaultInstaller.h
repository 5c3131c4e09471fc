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

    // The data assets this installer hands out.
    const Tables::EnergyParameters& _energyParameters;
    const Tables::ShieldBrackets& _brackets;
};

}  // namespace Vorn::Installer
