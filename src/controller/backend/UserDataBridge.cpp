/*
 * Translates between the live game state and the pair of JSON documents exchanged with the
 * backend, using a local revision counter to decide which side is newer. GetData gathers the state
 * and raises the revision; SetData compares revisions, checks both documents and only then writes
 * to the models and controllers. The constructor keeps references to all of these, so they must
 * outlive the bridge.
 */
#include "controller/backend/UserDataBridge.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/ILevelController.h"
#include "controller/LoginRewardController.h"
#include "controller/ShieldController.h"
#include "controller/StealSpinController.h"
#include "controller/TutorialController.h"
#include "controller/backend/UserDocuments.h"
#include "controller/facebook/FacebookProfile.h"
#include "controller/facebook/IFacebook.h"
#include "model/ICharacters.h"
#include "model/ICoins.h"
#include "model/IEnergy.h"
#include "model/IShields.h"
#include "model/Revenge.h"
#include "platform/log/Log.h"
#include "tables/TerritoryLevelDB.h"

#include <algorithm>
#include <limits>

namespace Vorn::Controller::Backend {

UserDataBridge::UserDataBridge(ILevelController& level, Model::ICharacters& characters, Model::IEnergy& energy,
                               Model::ICoins& coins, ICharacterUpgrade& upgrades, Facebook::IFacebook& facebook,
                               Model::Revenge& revenge, Model::IShields& shields, ShieldController& shieldController,
                               TutorialController& tutorial, StealSpinController& stealSpins,
                               LoginRewardController& loginReward, const Tables::TerritoryLevelDB& territories)
    : _level(level), _characters(characters), _energy(energy), _coins(coins), _upgrades(upgrades), _facebook(facebook),
      _revenge(revenge), _shields(shields), _shieldController(shieldController), _tutorial(tutorial),
      _stealSpins(stealSpins), _loginReward(loginReward), _territories(territories) {}

// Not a plain getter: each call uses up a revision. With 7 stored, the document carries 8 and 8 is
// stored, so fetching that same copy later is ignored as already known.
Api::Requests::SetUserDataRequest UserDataBridge::GetData() {
    PublicData publicData;
    publicData.Stars = _upgrades.GetUpgradeCount();
    publicData.Level = _level.GetCurrent();
    publicData.Coins = _coins.Amount();
    publicData.Spins = _energy.CurrentEnergy();
    publicData.Shields = _shields.Amount();
    for (int32_t i = 0; i < 5; ++i) publicData.Characters.States.push_back(_characters.GetState(i));

    // Saturates rather than wrapping: a damaged store could hold the largest revision.
    int32_t revision = _revision.Value();
    _revision.SetValue(revision == std::numeric_limits<int32_t>::max() ? revision : revision + 1);

    PrivateData privateData;
    privateData.Revision = _revision.Value();
    privateData.TutorialStep = _tutorial.Step();
    privateData.RevengeAmount = _revenge.Amount();
    privateData.StealSpinEntries = _stealSpins.GetEntriesWithActiveCooldown();
    privateData.LoginRewardGiven = _loginReward.GetRewardGiven();
    if (_facebook.IsLoggedIn()) {
        // Being logged in does not guarantee a profile; without one, Name keeps its default.
        const auto& profile = _facebook.Profile().UserProfile;
        if (profile) privateData.Name = profile->name;
    } else {
        privateData.Name = std::string();
    }
    return {Json::Dump(privateData), Json::Dump(publicData)};
}

void UserDataBridge::SetData(const Api::Responses::UserData& data) {
    // The revision is read on its own first, so a stale copy costs no full check. An unreadable
    // document counts as revision 0 and therefore stops at the comparison below whenever the local
    // revision is 0 or more.
    const int32_t fetchedRevision = UserDocuments::ReadRevision(data.privateData);
    Platform::Log::Info("Set: {0} / {1}", fetchedRevision, _revision.Value());
    if (_revision.Value() >= fetchedRevision) return;

    auto privateData = UserDocuments::ReadPrivate(data.privateData);
    auto publicData = UserDocuments::ReadPublic(data.publicData, _territories.Count());
    // Both documents are parsed before the first write, so one bad document also rejects its good
    // partner. If both fail, only the public error is logged.
    if (!privateData || !publicData) {
        Platform::Log::Warning("Set: the fetched copy of revision {0} is ignored: {1}", fetchedRevision,
                               !publicData ? publicData.ErrorMessage() : privateData.ErrorMessage());
        return;
    }

    // One step of the store: a crash half-way never leaves a half-applied copy.
    LocalStoreBase::Transaction step;
    _level.Set(publicData->Level);
    _energy.SetCurrentEnergy(std::max(0, publicData->Spins));
    _coins.SetAmount(std::max<int64_t>(0, publicData->Coins));
    _shieldController.UpdatMaxShields();
    _shieldController.SetShields(publicData->Shields);
    // Indexing up to 4 relies on ReadPublic having refused any list that does not hold exactly
    // five states.
    for (int32_t i = 0; i < 5; ++i) _characters.SetState(i, publicData->Characters.States[static_cast<size_t>(i)]);
    // Taking over the fetched number makes the next save follow it: after applying revision 12,
    // GetData sends 13.
    _revision.SetValue(privateData->Revision);
    _tutorial.SetStep(privateData->TutorialStep);
    _stealSpins.SetEntries(privateData->StealSpinEntries);
    _loginReward.SetRewardGiven(privateData->LoginRewardGiven);
}

// At 0, the next valid copy of revision 1 or higher wins in SetData. The other local values stay
// as they are until then.
void UserDataBridge::Reset() { _revision.SetValue(0); }

}  // namespace Vorn::Controller::Backend
