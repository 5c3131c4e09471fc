#pragma once

namespace Vorn::Platform::DI {
class Container;
}

namespace Vorn::Installer {

// Tracking: the client funnel, the tracking endpoint and AppsFlyer. Until the tracking
// senders exist, tracking is a stand-in that sends nothing.
class StartupInstaller {
public:
    void InstallBindings(Platform::DI::Container& container);
};

}  // namespace Vorn::Installer
