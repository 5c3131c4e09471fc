#pragma once

#include "platform/di/Container.h"

#include <memory>

namespace Vorn::Platform {
class IClock;
class IPreferenceStore;
}

namespace Vorn::Installer {

struct GameAssets;

// What the platform hands the game: the device clock and the preference store. Both outlive the
// context.
struct PlatformServices {
    Platform::IClock& Clock;
    Platform::IPreferenceStore& Store;
};

// The app-wide context object: builds the app-wide container once, with every app-wide
// installer, and keeps it until the application ends.
class ProjectContext {
public:
    ProjectContext(PlatformServices services, const GameAssets& assets);
    ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    Platform::DI::Container& Container() { return *_container; }

    // One frame of the app-wide tickables.
    void Tick() { _container->Tick(); }

private:
    std::unique_ptr<Platform::DI::Container> _container;
};

}  // namespace Vorn::Installer
