/*
 * Wires the client's side of the backend into the container: HTTP, the API implementation, login,
 * user data, friends and purchases, and then declares their signals. The controllers here depend
 * on Api::IApi and not on a concrete service, so the offline flag alone decides which
 * implementation they talk to. Some bindings name classes that DefaultInstaller binds, such as
 * ShieldController, while that installer names IApi and LoginController from here, so the bindings
 * of both must be reachable when the objects are built.
 */
#include "installer/BackendInstaller.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/ILevelController.h"
#include "controller/LoginRewardController.h"
#include "controller/ShieldController.h"
#include "controller/StealSpinController.h"
#include "controller/SupportController.h"
#include "controller/TutorialController.h"
#include "controller/api/FakeApi.h"
#include "controller/api/OnlineApi.h"
#include "controller/backend/FriendListController.h"
#include "controller/backend/LoginController.h"
#include "controller/backend/PurchaseSender.h"
#include "controller/backend/ReLoginController.h"
#include "controller/backend/UserDataBridge.h"
#include "controller/backend/UserDataController.h"
#include "controller/facebook/IFacebook.h"
#include "model/ICharacters.h"
#include "model/ICoins.h"
#include "model/IEnergy.h"
#include "model/IShields.h"
#include "model/Revenge.h"
#include "model/api/FriendsData.h"
#include "model/api/Login.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Application.h"
#include "platform/http/PlatformHttpClient.h"
#include "platform/promise/IPromiseTimer.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/DataChanged.h"
#include "signals/backend/FriendsData.h"
#include "signals/backend/InboxParsed.h"
#include "signals/backend/Login.h"
#include "signals/backend/LoginStart.h"
#include "signals/backend/Purchase.h"
#include "signals/backend/Registered.h"
#include "tables/ReleaseSettings.h"
#include "tables/TerritoryLevelDB.h"
#include "tables/TerritoryLevelDB.h"

#include <cmath>

namespace Vorn::Installer {

void BackendInstaller::InstallBindings(Platform::DI::Container& c) {
    using namespace Vorn::Controller;
    using Platform::Signals::SignalHub;
    using Platform::Signals::Subscribers;
    namespace B = Vorn::Signals::Backend;

    Platform::Http::HttpClientSettings http;
    http.extraCaFile = _settings.ExtraCaFile;
    // The settings are in seconds and the client takes whole milliseconds, so 2.5 becomes 2500.
    // Rounding, unlike truncation, does not lose a millisecond when the product lands just below a
    // whole number.
    http.connectTimeoutMs = std::lround(_settings.ConnectTimeoutSeconds * 1000.0);
    http.totalTimeoutMs = std::lround(_settings.RequestTimeoutSeconds * 1000.0);
    // The settings travel with the binding, so they must be filled in completely before this call.
    c.BindInterfacesAndSelf<Platform::Http::PlatformHttpClient, Platform::Http::IHttpClient>()
        .Eager()
        .Receives<Platform::Http::HttpClientSettings>()
        .WithArguments(http);

    c.Bind<Model::Api::ILogin, Model::Api::Login>();
    c.Bind<Model::Api::IFriendsData, Model::Api::FriendsData>();
    // Beyond the documents' sources the bridge reads the territory table, to refuse a fetched
    // level outside it before anything is applied.
    c.Bind<Backend::IUserDataBridge, Backend::UserDataBridge>()
        .Receives<ILevelController, Model::ICharacters, Model::IEnergy, Model::ICoins, ICharacterUpgrade,
                  Facebook::IFacebook, Model::Revenge, Model::IShields, ShieldController, TutorialController,
                  StealSpinController, LoginRewardController, const Tables::TerritoryLevelDB>();
    c.BindSelf<Backend::UserDataController>().Receives<SignalHub, Api::IApi, Backend::IUserDataBridge>();
    c.BindSelf<Backend::FriendListController>()
        .Eager()
        .Receives<SignalHub, Api::IApi, Facebook::IFacebook, Model::Api::IFriendsData, const Tables::TerritoryLevelDB>();
    // Exactly one implementation is bound. The fake receives just a promise timer, so offline
    // answers depend on neither the HTTP client nor the release settings.
    if (_offline)
        c.Bind<Api::IApi, Api::FakeApi>().Receives<Platform::IPromiseTimer>();
    else
        c.Bind<Api::IApi, Api::OnlineApi>()
            .Receives<Platform::Http::IHttpClient, const Tables::ReleaseSettings>()
            .WithArguments(std::cref(_settings));
    c.BindSelf<Backend::PurchaseSender>().Eager().Receives<SignalHub, Api::IApi>();
    // UserDataController is not Eager itself, but this controller is and receives it, so it gets
    // built along with the login.
    c.BindSelf<Backend::LoginController>()
        .Eager()
        .Receives<SignalHub, Api::IApi, Model::Api::ILogin, Backend::UserDataController>();
    c.BindSelf<Backend::ReLoginController>().Eager().Receives<SignalHub, Api::IApi, Model::Api::ILogin>();
    // The support link opens through the engine's application, which a context without one lacks.
    if (c.CanResolve<Platform::Engine::Application>())
        c.BindSelf<SupportController>()
            .Receives<Model::Api::ILogin, Platform::Engine::Application, const Tables::ReleaseSettings>()
            .WithArguments(std::cref(_settings));

    // The hub is resolved during installation and not merely named as a dependency, so it must be
    // bound before this installer runs.
    auto& hub = c.Resolve<SignalHub>();
    hub.Declare<B::Login>();
    hub.Declare<B::LoginStart>();
    hub.Declare<B::Registered>();
    hub.Declare<B::DataChanged>();
    // Declared Optional because friends' data may arrive while nothing subscribes to it; the same
    // goes for InboxParsed below.
    hub.Declare<B::FriendsData>(Subscribers::Optional);
    hub.Declare<B::Purchase>();
    hub.Declare<B::InboxParsed>(Subscribers::Optional);
}

}  // namespace Vorn::Installer
