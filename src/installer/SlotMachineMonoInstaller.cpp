/*
 * Looks up the TerritoryView on the scene object given at construction and hands that existing
 * component to the scene container, so dependents share the placed view instead of a newly made
 * one.
 */
#include "installer/SlotMachineMonoInstaller.h"

#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/log/Log.h"
#include "view/territory/TerritoryView.h"

namespace Vorn::Installer {

void SlotMachineMonoInstaller::InstallBindings(Platform::DI::Container& scene) {
    auto* view = _territoryViewObj.GetComponent<View::Territory::TerritoryView>();
    if (!view) {
        Platform::Log::Error("SlotMachineMonoInstaller: {0} has no TerritoryView", _territoryViewObj.Name());
        return;
    }
    scene.BindInstance(*view);
}

}  // namespace Vorn::Installer
