#include "installer/SlotMachineInstaller.h"

#include "controller/FrenzyController.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/IResourceHandler.h"
#include "controller/ISceneTransitionHandler.h"
#include "controller/ITargetController.h"
#include "controller/PaylineCombinationActionController.h"
#include "controller/PaylineRewardController.h"
#include "controller/PaylineTargetController.h"
#include "controller/SlotMachineController.h"
#include "controller/TerritoryController.h"
#include "controller/ViewFriendController.h"
#include "controller/api/IApi.h"
#include "controller/backend/InboxController.h"
#include "controller/backend/InboxMsgController.h"
#include "installer/GameAssets.h"
#include "model/ICoins.h"
#include "model/IHostilePlayerInteractions.h"
#include "model/ITerritoryLevel.h"
#include "model/Payline.h"
#include "model/ViewFriendId.h"
#include "model/api/IFriendsData.h"
#include "platform/di/Container.h"
#include "platform/promise/IPromiseTimer.h"
#include "platform/signals/SignalHub.h"
#include "signals/ExecuteAction.h"
#include "signals/InboxMessages.h"
#include "signals/SlotMachineInitialization.h"
#include "signals/TerritoryTransition.h"
#include "tables/SlotMachineDB.h"
#include "tables/TerritoryLevelDB.h"

#include <functional>

namespace Vorn::Installer {

using Platform::DI::Container;
using Platform::Signals::SignalHub;

SlotMachineInstaller::SlotMachineInstaller(const GameAssets& assets) : _slotMachineDB(assets.SlotMachineDB) {}

void SlotMachineInstaller::InstallBindings(Container& scene) {
    using namespace Vorn::Controller;
    if (!scene.BindsItself<SignalHub>()) {
        SignalHub& appHub = scene.Resolve<SignalHub>();  // the parent's: the scene binds none yet
        scene.BindSelf<SignalHub>().Receives<SignalHub>().WithArguments(std::ref(appHub));
    }

    scene.BindInstance(_slotMachineDB);

    auto& hub = scene.Resolve<SignalHub>();
    hub.Declare<Signals::TerritoryTransition>();
    hub.Declare<Signals::SlotMachineInitialization>();
    hub.Declare<Signals::ExecuteAction>();

    // Opens a friend's territory (from the leaderboard and the friends' screens).
    scene.BindSelf<ViewFriendController>()
        .Receives<SignalHub, ISceneTransitionHandler, Model::ViewFriendId, ITargetController>();

    scene.BindSelf<SlotMachineController>()
        .Eager()
        .Receives<SignalHub, const Tables::SlotMachineDB, PaylineTargetController, Model::Payline, Model::ITerritoryLevel>();
    scene.BindSelf<PaylineCombinationActionController>()
        .Eager()
        .Receives<SignalHub, ISceneTransitionHandler, FrenzyController, PaylineRewardController>();
    // Resolves the player's territory for the scene: the machine, the shields and the territory
    // view all wait for its TerritoryInitialization.
    scene.BindSelf<TerritoryController>().Eager().Receives<SignalHub, Model::ITerritoryLevel, const Tables::TerritoryLevelDB>();
    // The inbox poll of this visit of the scene; it ends with the scene.
    scene.BindSelf<Backend::InboxController>()
        .Eager()
        .Receives<SignalHub, Api::IApi, Platform::IPromiseTimer, Model::Api::IFriendsData, Backend::IInboxMsgController>();
    // The player's coins as well: a raid takes at most what the player has.
    scene.BindInterfacesAndSelf<Backend::InboxMsgController, Backend::IInboxMsgController>()
        .Receives<SignalHub, IResourceHandler, ICharacterUpgrade, Model::IHostilePlayerInteractions,
                  Model::InboxMessages, Model::ICoins>();
}

}  // namespace Vorn::Installer
