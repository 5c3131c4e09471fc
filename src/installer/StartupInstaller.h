#pragma once

namespace Vorn::Platform::DI {
class Container;
}
namespace Vorn::Tables {
struct ServiceSettings;
}

namespace Vorn::Installer {

struct GameAssets;

// Tracking: the client funnel, the tracking endpoint and AppsFlyer.
class StartupInstaller {
public:
    explicit StartupInstaller(const GameAssets& assets);

    void InstallBindings(Platform::DI::Container& container);

private:
    const Tables::ServiceSettings& _settings;
};

}  // namespace Vorn::Installer
