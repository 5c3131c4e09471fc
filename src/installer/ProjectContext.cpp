/*
 * Assembles the app-wide container and drives it frame by frame. The constructor first settles
 * which device services, audio and store services are in use, making its own where the caller gave
 * none, then binds them, runs the installers and builds the container. The destructor takes this
 * down in a fixed order, because bound objects refer to services and members held outside the
 * container.
 */
#include "installer/ProjectContext.h"

#include "controller/facebook/FacebookSettings.h"
#include "installer/BackendInstaller.h"
#include "installer/BalancingInstaller.h"
#include "installer/ComponentBinding.h"
#include "installer/DefaultInstaller.h"
#include "installer/GameAssets.h"
#include "installer/LootInstaller.h"
#include "installer/StartupInstaller.h"
#include "model/TutorialMode.h"
#include "platform/IClock.h"
#include "platform/audio/SilentAudio.h"
#include "platform/services/OfflineDeviceServices.h"
#include "platform/engine/core/Engine.h"
#include "platform/services/StandInServices.h"
#include "platform/signals/SignalHub.h"
#include "platform/store/IPreferenceStore.h"
#include "view/AppFocusDetection.h"
#include "vocabulary/LocalStoreBase.h"

namespace Vorn::Installer {

ProjectContext::ProjectContext(PlatformServices services, const GameAssets& assets)
    : _container(std::make_unique<Platform::DI::Container>()) {
    // The store pointer is static, shared by all local stores and not passed through the
    // container, so it is set before anything is built.
    Controller::LocalStoreBase::SetStore(&services.Store);
    // Both branches leave _devices filled, so the bindings below and Tick need not ask which set
    // is in use. The offline set is kept in a member because it has to live as long as the
    // context.
    if (services.Devices) {
        _devices = std::make_unique<Platform::Services::DeviceServices>(*services.Devices);
    } else {
        _ownDevices = std::make_unique<Platform::Services::OfflineDeviceServices>(&services.Store);
        _devices = std::make_unique<Platform::Services::DeviceServices>(_ownDevices->Services());
    }
    auto& c = *_container;
    c.BindInstance<Platform::IClock>(services.Clock);
    // Bound under the interface and again under its own type, so that a request for either reaches
    // the same object.
    c.BindInstance<Platform::Services::IFacebookSdk>(_devices->Facebook);
    c.BindInstance(_devices->Facebook);
    c.BindInstance(_devices->Notifications);
    c.BindInstance(_devices->Push);
    c.BindInstance(_facebookSettings);
    c.BindInstance(_flowSignals);
    _tutorialMode = std::make_unique<Model::TutorialMode>(services.GuideTutorial);
    c.BindInstance(*_tutorialMode);
    c.BindInstance(assets.TutorialScript);
    if (!services.Audio) {
        _silence = std::make_unique<Platform::Audio::SilentAudio>();
        // The parameter was taken by value, so this fills in the local copy and leaves the
        // caller's struct alone.
        services.Audio = _silence.get();
    }
    c.BindInstance<Platform::Audio::IAudio>(*services.Audio);
    _services = services.Services;
    if (!_services) {
        _ownServices = std::make_unique<Platform::Services::StandInServices>(assets.StoreCatalogue, services.Clock);
        _services = _ownServices.get();
    }
    _services->Ads().SetDailyCap(assets.ServiceSettings.RewardedAdsPerDay, services.Clock);
    BindServices(c, *_services);
    // Frame time comes from the engine or from the member that stands still. A context object
    // given without an engine is ignored.
    if (services.Engine)
        BindEngine(c, *services.Engine, services.ContextObject);
    else
        c.BindInstance(_standStillTime);  // the rules alone: frame time stays 0

    // Each installer is a temporary that ends with its own statement, before Build runs, so a
    // binding may refer to the assets or the context but not to the installer.
    DefaultInstaller(assets).InstallBindings(c);
    StartupInstaller(assets).InstallBindings(c);
    BackendInstaller(assets.Release, services.OfflineBackend).InstallBindings(c);
    BalancingInstaller(assets).InstallBindings(c);
    LootInstaller(assets, services.Seed).InstallBindings(c);

    c.Build();
}

void ProjectContext::BindServices(Platform::DI::Container& c, Platform::Services::StandInServices& services) {
    using namespace Platform::Services;
    c.BindInstance<IPurchaseStore>(services.PurchaseStore());
    c.BindInstance(services.PurchaseStore());
    c.BindInstance<IAdService>(services.Ads());
    c.BindInstance(services.Ads());
    c.BindInstance<IAppsflyerSdk>(services.Appsflyer());
    c.BindInstance(services.Appsflyer());
}

void ProjectContext::BindEngine(Platform::DI::Container& c, Platform::Engine::Engine& engine,
                                Platform::Engine::GameObject* contextObject) {
    using namespace Platform::Engine;
    c.BindInstance(engine.GetTime());
    c.BindInstance(engine.Scenes());
    c.BindInstance(engine.App());
    c.BindInstance(engine.Android());
    c.BindInstance(engine.Sprites());
    c.BindInstance(engine.GetInput());
    c.BindInstance(engine.GetScreen());
    // Without a context object (tools that drive the scenes alone) there is nothing to detect.
    if (contextObject) BindComponent<View::AppFocusDetection>(c, *contextObject).InitBy(&View::AppFocusDetection::Init);
}

// Answers are pumped first, so those due in this frame are delivered before the tickables run.
void ProjectContext::Tick() {
    _devices->Pump();
    _services->Pump();
    _container->Tick();
}

// The container goes first, while the services and the store its objects may use still exist.
// Declaring _container last would not be enough: members are destroyed after this body, when the
// store pointer is already null.
ProjectContext::~ProjectContext() {
    _container.reset();
    _ownServices.reset();
    Controller::LocalStoreBase::SetStore(nullptr);
}

}  // namespace Vorn::Installer
