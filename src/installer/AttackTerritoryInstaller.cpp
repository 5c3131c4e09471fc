/*
 * Binds the territory classes for a scene in which the player acts on someone else's territory.
 * The interfaces are ones DefaultInstaller binds for the player, here answered by target-side
 * classes, so CharacterUpgrade can be reused as it is. TargetDataController is built eagerly and
 * receives the target data together with the scene's own characters and level.
 */
#include "installer/AttackTerritoryInstaller.h"

#include "controller/AttackController.h"
#include "controller/CharacterUpgrade.h"
#include "controller/ICoinController.h"
#include "controller/ISceneTransitionHandler.h"
#include "controller/ITargetController.h"
#include "controller/TargetDataController.h"
#include "controller/TargetLevelController.h"
#include "controller/TerritoryController.h"
#include "controller/balancing/ICharacterCostCalculator.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "controller/tracking/ITracking.h"
#include "model/FriendCharacters.h"
#include "model/FriendTerritoryLevel.h"
#include "model/IBets.h"
#include "model/ITargetData.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalHub.h"
#include "tables/TerritoryLevelDB.h"

namespace Vorn::Installer {

void AttackTerritoryInstaller::InstallBindings(Platform::DI::Container& c) {
    using namespace Vorn::Controller;
    using namespace Vorn::Model;
    using Platform::Signals::SignalHub;
    c.Bind<ILevelController, TargetLevelController>().Receives<SignalHub, ITerritoryLevel, const Tables::TerritoryLevelDB>();
    // The same class as in the app-wide binding, but here it meets the scene's level controller
    // and characters. The coin controller is not bound again, so coins still go through the
    // app-wide one.
    c.Bind<ICharacterUpgrade, CharacterUpgrade>()
        .Receives<SignalHub, ILevelController, ICharacters, ICoinController, Balancing::ICharacterCostCalculator,
                  Tracking::ITracking>();
    c.Bind<ICharacters, FriendCharacters>();
    c.Bind<ITerritoryLevel, FriendTerritoryLevel>();
    // Bound before TargetDataController, whose first refresh it must hear.
    c.BindSelf<TerritoryController>().Receives<SignalHub, ITerritoryLevel, const Tables::TerritoryLevelDB>();
    c.BindSelf<TargetDataController>().Eager().Receives<ITargetData, ICharacters, ITerritoryLevel, SignalHub>();
    // The InteractionMode in the list is met by WithArguments and not by a binding, which lets one
    // class serve both the Attack and the Raid scene.
    c.BindSelf<AttackController>()
        .Receives<SignalHub, ISceneTransitionHandler, ITargetController, ITargetData, Balancing::IRaidPayoutCalculator,
                  ICoinController, IBets, InteractionMode>()
        .WithArguments(_interaction);
}

}  // namespace Vorn::Installer
