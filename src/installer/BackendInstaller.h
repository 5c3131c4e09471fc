#pragma once

namespace Vorn::Platform::DI {
class Container;
}

namespace Vorn::Installer {

// The backend client: account, mirrored user data, friends' data and inbox, messages to friends.
// Today it holds the friends' data (unfetched until a backend answers) and its controller, and
// declares the seven backend signals.
class BackendInstaller {
public:
    void InstallBindings(Platform::DI::Container& container);
};

}  // namespace Vorn::Installer
