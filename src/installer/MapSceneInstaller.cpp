/*
 * Binds the locations asset by reference for the look-up and the controller; the controller also
 * receives TerritoryLevelDB, which is not bound here and must come from elsewhere.
 */
#include "installer/MapSceneInstaller.h"

#include "controller/MapController.h"
#include "model/MapLocationDB.h"
#include "platform/di/Container.h"
#include "tables/Locations.h"
#include "tables/TerritoryLevelDB.h"

namespace Vorn::Installer {

void MapSceneInstaller::InstallBindings(Platform::DI::Container& c) {
    c.BindInstance(_locations);
    c.BindSelf<Model::MapLocationDB>().Receives<const Tables::Locations>();
    c.BindSelf<Controller::MapController>().Eager().Receives<const Tables::TerritoryLevelDB, const Tables::Locations>();
}

}  // namespace Vorn::Installer
