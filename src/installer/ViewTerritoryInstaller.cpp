/*
 * Binds the character and territory level interfaces to their friend versions, so the controllers
 * below, which know only the interfaces, work on the friend's data. TargetDataController is the
 * one eager binding and receives both models together with the target data.
 */
#include "installer/ViewTerritoryInstaller.h"

#include "controller/CharacterUpgrade.h"
#include "controller/ICoinController.h"
#include "controller/LevelController.h"
#include "controller/TargetDataController.h"
#include "controller/TerritoryController.h"
#include "controller/balancing/ICharacterCostCalculator.h"
#include "controller/tracking/ITracking.h"
#include "model/FriendCharacters.h"
#include "model/FriendTerritoryLevel.h"
#include "model/ITargetData.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalHub.h"
#include "tables/TerritoryLevelDB.h"

namespace Vorn::Installer {

void ViewTerritoryInstaller::InstallBindings(Platform::DI::Container& c) {
    using namespace Vorn::Controller;
    using namespace Vorn::Model;
    using Platform::Signals::SignalHub;
    // This and the next binding decide whose territory the scene shows; the controllers need no
    // change.
    c.Bind<ICharacters, FriendCharacters>();
    c.Bind<ITerritoryLevel, FriendTerritoryLevel>();
    // Not eager here, unlike in SlotMachineInstaller, and no binding below receives it, so it is
    // created only when something resolves it.
    c.BindSelf<TerritoryController>().Receives<SignalHub, ITerritoryLevel, const Tables::TerritoryLevelDB>();
    c.BindInterfacesAndSelf<LevelController, ILevelController>()
        .Receives<SignalHub, ITerritoryLevel, const Tables::TerritoryLevelDB>();
    c.Bind<ICharacterUpgrade, CharacterUpgrade>()
        .Receives<SignalHub, ILevelController, ICharacters, ICoinController, Balancing::ICharacterCostCalculator,
                  Tracking::ITracking>();
    c.BindSelf<TargetDataController>().Eager().Receives<ITargetData, ICharacters, ITerritoryLevel, SignalHub>();
}

}  // namespace Vorn::Installer
