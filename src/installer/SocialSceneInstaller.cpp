/*
 * Fills the scene container with the invite and AppsFlyer classes, mostly by naming the
 * dependencies each one receives. The streak controller works on the streak model and the reward
 * table bound beside it. None of these bindings is eager, so running the installer alone creates
 * none of the controllers.
 */
#include "installer/SocialSceneInstaller.h"

#include "controller/InviteLinkController.h"
#include "controller/InviteRewardsController.h"
#include "controller/InviteStreakController.h"
#include "controller/TorvaleTimer.h"
#include "controller/backend/IInboxMsgController.h"
#include "controller/backend/LoginController.h"
#include "controller/facebook/IFacebook.h"
#include "installer/GameAssets.h"
#include "model/FacebookId.h"
#include "model/ITerritoryLevel.h"
#include "model/InviteRewards.h"
#include "model/InviteStreak.h"
#include "model/api/IFriendsData.h"
#include "platform/di/Container.h"
#include "platform/services/appsflyer/IAppsflyerSdk.h"
#include "platform/signals/SignalHub.h"
#include "tables/InviteRewardStreak.h"
#include "view/appsflyer/AppsflyerCustomerId.h"
#include "view/appsflyer/AppsflyerInviteLink.h"
#include "vocabulary/ITime.h"

#include <string>

namespace Vorn::Installer {

using Platform::DI::Container;
using Platform::Signals::SignalHub;

// Both members are references to tables reached through the assets, so those tables must outlive
// this installer.
SocialSceneInstaller::SocialSceneInstaller(const GameAssets& assets)
    : _inviteRewardStreak(assets.InviteRewardStreak), _serviceSettings(assets.ServiceSettings) {}

void SocialSceneInstaller::InstallBindings(Container& scene) {
    using namespace Vorn::Controller;
    using Platform::Services::IAppsflyerSdk;
    // Bound under the interface because InviteStreakController asks for that type, not for the
    // concrete table.
    scene.BindInstance<Tables::IInviteRewardStreak>(_inviteRewardStreak);
    scene.Bind<Model::IInviteStreak, Model::InviteStreak>();
    scene.BindSelf<InviteStreakController>()
        .Receives<SignalHub, Model::IInviteStreak, Model::ITerritoryLevel, const Tables::IInviteRewardStreak>();
    // None of these five dependencies is bound in this method, so other bindings of the scene or
    // its parent have to supply them.
    scene.BindSelf<InviteRewardsController>()
        .Receives<SignalHub, Facebook::IFacebook, Model::IInviteRewards, Backend::IInboxMsgController,
                  Model::Api::IFriendsData>();
    scene.BindSelf<TorvaleTimer>().Receives<ITime>();
    scene.BindSelf<View::Appsflyer::AppsflyerCustomerId>().Receives<SignalHub, Backend::LoginController, IAppsflyerSdk>();
    // The string at the end of the list is the template id given through WithArguments; the other
    // dependencies come from the container.
    scene.BindSelf<View::Appsflyer::AppsflyerInviteLink>()
        .Receives<SignalHub, InviteLinkController, Facebook::IFacebook, Model::FacebookId, IAppsflyerSdk, std::string>()
        .WithArguments(_serviceSettings.AppsflyerInviteTemplateId);
}

}  // namespace Vorn::Installer
