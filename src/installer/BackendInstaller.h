#pragma once

namespace Vorn::Platform::DI {
class Container;
}
namespace Vorn::Tables {
struct ReleaseSettings;
}

namespace Vorn::Installer {

// The backend client: the HTTP client, the service (online, or answered from memory when
// offline), the account, the mirrored user data, the friends' data; declares the seven backend
// signals.
class BackendInstaller {
public:
    BackendInstaller(const Tables::ReleaseSettings& settings, bool offline) : _settings(settings), _offline(offline) {}

    void InstallBindings(Platform::DI::Container& container);

private:
    const Tables::ReleaseSettings& _settings;
    bool _offline;
};

}  // namespace Vorn::Installer
