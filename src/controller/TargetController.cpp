/*
 * Fills the shared target with either a friend's data or a generated opponent, then fires
 * TargetChanged. Initialize, NextTarget and SetFriendTarget settle which id to use; SetFriendData
 * looks that id up and falls back on SetNPC when there is nothing to copy. The id is the state
 * that carries over between calls: empty stands for a generated opponent. The constructor chooses
 * no target itself; it only subscribes Initialize to three signals.
 */
#include "controller/TargetController.h"

#include "signals/TutorialCompleted.h"

#include "controller/IRandomTargetProvider.h"
#include "controller/TutorialController.h"
#include "controller/backend/FriendListController.h"
#include "model/FriendCharacters.h"
#include "model/ITargetData.h"
#include "model/api/IFriendsData.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TargetChanged.h"
#include "signals/backend/FriendsData.h"
#include "signals/facebook/FacebookFriendsUpdate.h"
#include "tables/TerritoryLevelDB.h"
#include "utility/RandomUtil.h"

#include <algorithm>
#include <memory>

namespace Vorn::Controller {

namespace {
using Utility::Random::RandomUtil;

// The ranges of a generated opponent's numbers, upper bounds excluded.
constexpr int32_t NpcCoinsMin = 5000;
constexpr int32_t NpcCoinsEnd = 1000000;
// A generated opponent has 0, 1 or 2 shields.
constexpr int32_t NpcShieldsEnd = 3;
}  // namespace

TargetController::TargetController(Platform::Signals::SignalHub& signalBus, Model::Api::IFriendsData& friends,
                                   Model::ITargetData& target, Backend::TargetMessageController& messages,
                                   IRandomTargetProvider& randomTargets, const Tables::TerritoryLevelDB& territories,
                                   Backend::FriendListController& friendList, TutorialController& tutorial)
    : _signalBus(signalBus),
      _friends(friends),
      _target(target),
      _messages(messages),
      _randomTargets(randomTargets),
      _territories(territories),
      _friendList(friendList),
      _tutorial(tutorial) {
    _onFriendsData = _signalBus.Subscribe<Signals::Backend::FriendsData>([this] { Initialize(); });
    _onFacebookFriends = _signalBus.Subscribe<Signals::Facebook::FacebookFriendsUpdate>([this] { Initialize(); });
    // Friends become targets the moment the tutorial ends, not only at the next fetch or attack.
    _onTutorialCompleted = _signalBus.Subscribe<Signals::TutorialCompleted>([this] { Initialize(); });
}

// Callers also rely on this check before they dereference Friends().
bool TargetController::FriendsAllowed() const { return _friends.FriendsFetched() && _tutorial.IsTutorialCompleted(); }

// Can run many times, once for each signal subscribed above, so it first looks for a target worth
// keeping before it picks a new one.
void TargetController::Initialize() {
    // A friend the player chose (a visit, a revenge, the target list) stays the target whatever
    // the tutorial's step: only the choices made for the player wait for its end. Before the end
    // the id is only ever set by such a choice (a generated opponent has none).
    if (_friends.FriendsFetched() && !_target.Id().empty()) {
        // Copies the same friend's newest values. If that friend can no longer be found, the
        // target turns into a generated opponent and its id is cleared.
        SetFriendData();
        return;
    }
    if (FriendsAllowed()) {
        if (!_friends.Friends()->Empty()) {
            // The id is empty here, as a set one has returned above, so the first friend in the
            // container's order is taken.
            _target.SetId(_friends.Friends()->begin()->first);
            SetFriendData();
            return;
        }
    } else if (_target.IsNPC() && !_target.Name().empty()) {
        // Keeps the opponent already generated and fires nothing, so that a repeated signal during
        // the tutorial does not swap it. The name check lets a target that has not been filled yet
        // go on to SetNPC.
        return;
    }
    SetNPC();
    _signalBus.Fire<Signals::TargetChanged>();
}

void TargetController::NextTarget() {
    if (FriendsAllowed() && !_friends.Friends()->Empty()) {
        const auto ids = _friends.Friends()->Ids();
        auto current = std::find(ids.begin(), ids.end(), _target.Id());
        // Steps round the list: with ids A, B and C, B leads to C and C back to A. A current id
        // that is not in the list, such as the empty one of a generated opponent, starts at A.
        if (ids.size() == 1 || current == ids.end())
            _target.SetId(ids.front());
        else
            _target.SetId(std::next(current) == ids.end() ? ids.front() : *std::next(current));
        SetFriendData();
        return;
    }
    SetNPC();
    // SetNPC fires nothing itself, so its callers do; SetFriendData already fires for both of its
    // outcomes.
    _signalBus.Fire<Signals::TargetChanged>();
}

void TargetController::RefreshTarget(std::function<void()> callback) {
    // A generated opponent has no id and nothing to fetch, so the callback runs before this method
    // returns. Callers must cope with that as well as with a later answer.
    if (!_target.Id().empty()) {
        _friendList.UpdateFriendData(_target.Id(), std::move(callback));
        return;
    }
    if (callback) callback();
}

void TargetController::SetFriendTarget(const std::string& id) {
    if (!_friends.FriendsFetched())
        Platform::Log::Warning("SetFriendTarget({0}) before the friends' data arrived; a generated target is used", id);
    // Set first because SetFriendData takes the id from the target; if the lookup fails, SetNPC
    // clears it again.
    _target.SetId(id);
    SetFriendData();
}

void TargetController::SetFriendData() {
    const auto* friends = _friends.Friends();
    const auto* friendData = friends ? friends->Find(_target.Id()) : nullptr;
    // Being in the friend list is not enough: a friend without UpdatedData has no level, coins or
    // shields to copy and is replaced by a generated opponent.
    if (friendData && friendData->UpdatedData) {
        const auto& updated = *friendData->UpdatedData;
        _target.SetIsNPC(false);
        _target.SetName(friendData->FacebookData.FirstName());
        _target.SetProfilePicture(friendData->FacebookData.profile);
        // Cleared so that a previous opponent's avatar does not linger beside the friend's
        // picture; SetNPC clears the picture in turn.
        _target.SetAvatarName({});
        _target.SetCoins(updated.Coins());
        _target.SetLevel(updated.Level());
        _target.SetShields(updated.Shields());
        _target.SetStars(updated.Stars());
        _target.SetCharacters(updated.Characters());
    } else {
        SetNPC();
    }
    _signalBus.Fire<Signals::TargetChanged>();
}

void TargetController::SetNPC() {
    Platform::Log::Info("SetNPC");
    // The empty id makes RefreshTarget skip the fetch and lets Initialize choose a friend once
    // friends are allowed.
    _target.SetId({});
    _target.SetIsNPC(true);
    const auto opponent = _randomTargets.GetRandom();
    _target.SetName(opponent.Name);
    _target.SetProfilePicture({});
    _target.SetAvatarName(opponent.Avatar);
    _target.SetCoins(RandomUtil::Range(NpcCoinsMin, NpcCoinsEnd));
    // A table of 20 territories gives levels 0 to 19. For an empty table the upper bound is held
    // at 1, so the range is never empty and gives 0.
    _target.SetLevel(RandomUtil::Range(0, std::max(1, _territories.Count())));
    _target.SetShields(RandomUtil::Range(0, NpcShieldsEnd));
    _target.SetStars(NpcStars);
    // A new object for each opponent, so that changes to it cannot reach the characters of a
    // friend who was the target before.
    _target.SetCharacters(std::make_shared<Model::FriendCharacters>());
}

}  // namespace Vorn::Controller
