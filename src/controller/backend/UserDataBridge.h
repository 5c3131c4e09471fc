#pragma once

#include "controller/backend/IUserDataBridge.h"
#include "vocabulary/CachedValue.h"

namespace Vorn::Model {
class ICharacters;
class ICoins;
class IEnergy;
class IShields;
class Revenge;
}  // namespace Vorn::Model
namespace Vorn::Tables {
struct TerritoryLevelDB;
}
namespace Vorn::Controller::Facebook {
class IFacebook;
}

namespace Vorn::Controller {
class ICharacterUpgrade;
class ILevelController;
class LoginRewardController;
class ShieldController;
class StealSpinController;
class TutorialController;
}  // namespace Vorn::Controller

namespace Vorn::Controller::Backend {

// The local side of the cloud copy. The local revision lives under "rev".
//
// A fetched pair is applied only as a whole: when its revision is above the local one and both
// documents pass the checks of UserDocuments (a level inside the territory table, five
// characters of level 0 to 5, no negative amount, steal-spin entries with an id and a finite
// time). Anything else is logged and leaves every value, the revision too, as it was. Before
// the shields are applied the shield maximum is set from the applied level, so restored shields
// stay shields instead of turning into energy.
class UserDataBridge final : public IUserDataBridge {
public:
    UserDataBridge(ILevelController& level, Model::ICharacters& characters, Model::IEnergy& energy, Model::ICoins& coins,
                   ICharacterUpgrade& upgrades, Facebook::IFacebook& facebook, Model::Revenge& revenge,
                   Model::IShields& shields, ShieldController& shieldController, TutorialController& tutorial,
                   StealSpinController& stealSpins, LoginRewardController& loginReward,
                   const Tables::TerritoryLevelDB& territories);

    Api::Requests::SetUserDataRequest GetData() override;
    void SetData(const Api::Responses::UserData& data) override;
    void Reset() override;

    int32_t Revision() const { return _revision.Value(); }

private:
    ILevelController& _level;
    Model::ICharacters& _characters;
    Model::IEnergy& _energy;
    Model::ICoins& _coins;
    ICharacterUpgrade& _upgrades;
    Facebook::IFacebook& _facebook;
    Model::Revenge& _revenge;
    Model::IShields& _shields;
    ShieldController& _shieldController;
    TutorialController& _tutorial;
    StealSpinController& _stealSpins;
    LoginRewardController& _loginReward;
    const Tables::TerritoryLevelDB& _territories;
    CachedValue<int32_t> _revision{"rev", 0};
};

}  // namespace Vorn::Controller::Backend
