/*
 * Declares an installer that takes its tables from the game assets when constructed and hands them
 * to a container later.
 */
#pragma once

namespace Vorn::Platform::DI {
class Container;
}
namespace Vorn::Tables {
struct AttackPayoutVariables;
struct CharacterCosts;
struct MapCostVariables;
class RaidPayoutVariables;
}

namespace Vorn::Installer {

struct GameAssets;

// The balancing tables of territories and payouts, into the app-wide container.
class BalancingInstaller {
public:
    explicit BalancingInstaller(const GameAssets& assets);

    void InstallBindings(Platform::DI::Container& container);

private:
    // These are references, so the tables must outlive the installer.
    const Tables::CharacterCosts& _characterCosts;
    const Tables::MapCostVariables& _mapCostVariables;
    const Tables::AttackPayoutVariables& _attackPayoutVariables;
    const Tables::RaidPayoutVariables& _raidPayoutVariables;
};

}  // namespace Vorn::Installer
