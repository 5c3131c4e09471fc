#pragma once

#include "controller/facebook/FacebookSettings.h"
#include "platform/RandomSeed.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Time.h"
#include "platform/flowgraph/FlowSignalHub.h"

#include <memory>

namespace Vorn::Platform {
class IClock;
class IPreferenceStore;
}
namespace Vorn::Platform::Services {
class StandInServices;
struct DeviceServices;
class OfflineDeviceServices;
}  // namespace Vorn::Platform::Services
namespace Vorn::Platform::Engine {
class Engine;
class GameObject;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Platform::Audio {
class IAudio;
class SilentAudio;
}  // namespace Vorn::Platform::Audio

namespace Vorn::Model {
class TutorialMode;
}

namespace Vorn::Installer {

struct GameAssets;

// What the platform hands the game: the device clock and the preference store. Both outlive the
// context.
struct PlatformServices {
    Platform::IClock& Clock;
    Platform::IPreferenceStore& Store;
    // The seed of the game's random generators; none: seeded from the clock.
    Platform::RandomSeed Seed = {};
    // The engine the scenes run on, and the app-wide context object kept across scene loads
    // (component bindings add their components to it). Both absent for the rules alone (tools,
    // rule tests, benchmarks): then nothing that needs a scene is bound.
    Platform::Engine::Engine* Engine = nullptr;
    Platform::Engine::GameObject* ContextObject = nullptr;
    // The purchase store, ad service and AppsFlyer SDK; absent: stand-ins that keep nothing
    // beyond the context (a signing key of their own, no open purchases from before).
    Platform::Services::StandInServices* Services = nullptr;
    // The device's services (Facebook SDK, local notifications, push plug-in); they outlive the
    // context. Absent: the context makes an offline set of its own (a social graph in memory).
    Platform::Services::DeviceServices* Devices = nullptr;
    // The backend answered from memory (FakeApi) instead of the service at the release settings'
    // base URL.
    bool OfflineBackend = false;
    // The tutorial's script leads a player who has not completed it (Model::TutorialMode).
    bool GuideTutorial = false;
    // Where the game's sounds go; it outlives the context. Absent: nowhere (silent).
    Platform::Audio::IAudio* Audio = nullptr;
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

    // One frame: the device and store services' answers that are due, then the app-wide tickables.
    void Tick();

    // The device services in use.
    Platform::Services::DeviceServices& Devices() { return *_devices; }

private:
    static void BindServices(Platform::DI::Container& c, Platform::Services::StandInServices& services);
    static void BindEngine(Platform::DI::Container& c, Platform::Engine::Engine& engine,
                           Platform::Engine::GameObject* contextObject);

    Platform::Engine::Time _standStillTime;
    // The flow-graph package's signals: what views raise toward the scenes' flows.
    Platform::FlowGraph::FlowSignalHub _flowSignals;
    std::unique_ptr<Model::TutorialMode> _tutorialMode;
    std::unique_ptr<Platform::Services::StandInServices> _ownServices;
    Platform::Services::StandInServices* _services = nullptr;
    Controller::Facebook::FacebookSettings _facebookSettings;
    std::unique_ptr<Platform::Services::OfflineDeviceServices> _ownDevices;
    std::unique_ptr<Platform::Services::DeviceServices> _devices;
    std::unique_ptr<Platform::Audio::SilentAudio> _silence;
    std::unique_ptr<Platform::DI::Container> _container;
};

}  // namespace Vorn::Installer
