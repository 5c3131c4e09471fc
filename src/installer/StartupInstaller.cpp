/*
 * Wires the tracking chain into one container. Two eager controllers start it: both reach the
 * funnel controller, which reports through ITracking. KestoTracking stands behind that interface
 * and receives the sender, which gets an HTTP client and the configured endpoint, as well as the
 * AppsFlyer tracking.
 */
#include "installer/StartupInstaller.h"

#include "controller/AppsflyerTracking.h"
#include "controller/IRandom.h"
#include "controller/TutorialController.h"
#include "controller/tracking/GeneralTrackingData.h"
#include "controller/tracking/ITrackingSender.h"
#include "controller/tracking/KestoTracking.h"
#include "controller/tracking/KestoTrackingSender.h"
#include "controller/tracking/StartupTrackingController.h"
#include "controller/tracking/TrackingClientFunnelController.h"
#include "controller/tracking/TrackingController.h"
#include "controller/tracking/TrackingTutorialHelper.h"
#include "installer/GameAssets.h"
#include "model/TrackingData.h"
#include "model/Tutorial.h"
#include "model/api/Environment.h"
#include "model/api/ILogin.h"
#include "platform/IClock.h"
#include "platform/di/Container.h"
#include "platform/http/IHttpClient.h"
#include "platform/services/appsflyer/IAppsflyerSdk.h"
#include "platform/signals/SignalHub.h"
#include "vocabulary/ITime.h"

namespace Vorn::Installer {

StartupInstaller::StartupInstaller(const GameAssets& assets) : _settings(assets.ServiceSettings) {}

void StartupInstaller::InstallBindings(Platform::DI::Container& c) {
    using namespace Vorn::Controller;
    using namespace Vorn::Controller::Tracking;
    using Platform::Signals::SignalHub;
    // Both dependencies are bound further down. That works because nothing is resolved inside this
    // method, so the bindings only have to be complete before the first resolve.
    c.BindSelf<TrackingClientFunnelController>().Receives<ITracking, IGeneralTrackingData>();
    c.Bind<IGeneralTrackingData, GeneralTrackingData>().Receives<Model::ITrackingData, Platform::IClock>();
    // Bound under the interface too, since GeneralTrackingData and StartupTrackingController both
    // ask for ITrackingData.
    c.BindInterfacesAndSelf<Model::TrackingData, Model::ITrackingData>();
    c.Bind<IAppsflyerTracking, AppsflyerTracking>().Receives<Platform::Services::IAppsflyerSdk>();
    c.BindInterfacesAndSelf<KestoTrackingSender, ITrackingSender>()
        .Receives<Platform::Http::IHttpClient, std::string>()
        .WithArguments(_settings.TrackingEndpoint);
    using Environment = Model::Api::Environment;
    // The four ids are passed by position, so their order has to match TrackingEnvironment.
    const TrackingEnvironment environment{Environment::GameId, Environment::NetworkId, Environment::ZoneId,
                                          Environment::InstanceId};
    c.Bind<ITracking, KestoTracking>()
        .Receives<ITrackingSender, Model::Api::ILogin, IAppsflyerTracking, ITime, TrackingEnvironment>()
        .WithArguments(environment);
    // No binding here depends on this controller or on TrackingController, so without Eager
    // neither would exist until other code resolved it.
    c.BindSelf<StartupTrackingController>()
        .Eager()
        .Receives<TrackingClientFunnelController, Model::ITrackingData, ITime, IRandom>();
    c.BindSelf<TrackingController>()
        .Eager()
        .Receives<SignalHub, ITracking, TrackingClientFunnelController, TrackingTutorialHelper>();
    // Needs no Eager of its own: it is created as a dependency of the eager TrackingController.
    c.BindSelf<TrackingTutorialHelper>().Receives<TutorialController, Model::Tutorial>();
}

}  // namespace Vorn::Installer
