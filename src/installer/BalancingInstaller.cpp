/*
 * Publishes four balancing tables as ready instances, keeping only references to them between
 * construction and installation.
 */
#include "installer/BalancingInstaller.h"

#include "installer/GameAssets.h"
#include "platform/di/Container.h"

namespace Vorn::Installer {

BalancingInstaller::BalancingInstaller(const GameAssets& assets)
    : _characterCosts(assets.CharacterCosts),
      _mapCostVariables(assets.MapCostVariables),
      _attackPayoutVariables(assets.AttackPayoutVariables),
      _raidPayoutVariables(assets.RaidPayoutVariables) {}

void BalancingInstaller::InstallBindings(Platform::DI::Container& c) {
    c.BindInstance(_characterCosts);
    c.BindInstance(_mapCostVariables);
    c.BindInstance(_attackPayoutVariables);
    // Registered under its interface because RaidPayoutCalculator asks for IRaidPayoutVariables,
    // not for the concrete class.
    c.BindInstance<Tables::IRaidPayoutVariables>(_raidPayoutVariables);
}

}  // namespace Vorn::Installer
