#pragma once

namespace Vorn::Platform::DI {
class Container;
}
namespace Vorn::Tables {
struct InviteRewardStreak;
struct ServiceSettings;
}  // namespace Vorn::Tables

namespace Vorn::Installer {

struct GameAssets;

// The Game scene's social parts: the invite streak and the invite-accepted check, the period
// timer of the social post event, and the AppsFlyer components for the invite link and the
// customer id.
class SocialSceneInstaller {
public:
    explicit SocialSceneInstaller(const GameAssets& assets);

    // Into the Game scene's container (after SlotMachineInstaller, which binds the scene's hub
    // and the inbox notifications).
    void InstallBindings(Platform::DI::Container& scene);

private:
    const Tables::InviteRewardStreak& _inviteRewardStreak;
    const Tables::ServiceSettings& _serviceSettings;
};

}  // namespace Vorn::Installer
