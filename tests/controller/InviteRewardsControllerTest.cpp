/*
 * Checks which friends are announced to the inbox as having accepted an invite. The controller
 * combines three sources: the invited ids that FacebookController read from the store, the ids
 * already rewarded, and the friends' data, whose arrival is told by a signal. A friend is
 * announced when invited, present in that data and not yet rewarded.
 */
#include "controller/InviteRewardsController.h"

#include "controller/backend/IInboxMsgController.h"
#include "controller/facebook/FacebookInvites.h"
#include "model/InviteRewards.h"
#include "model/api/FriendsData.h"
#include "signals/backend/FriendsData.h"
#include "support/FacebookControllerWorld.h"
#include "vocabulary/CachedValue.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;

// Keeps the ids of accepted invites in the order of their arrival and ignores the other messages.
class RecordingInbox final : public Controller::Backend::IInboxMsgController {
public:
    void OnAttack(const Model::AttackEvent&, const Model::Api::FriendData&, int64_t) override {}
    void OnInviteAccepted(const Model::Api::FriendData& data) override { accepted.push_back(data.FacebookData.id); }
    void OnTerritoryViewed(const Model::Api::FriendData&) override {}
    void TriggerNext() override {}
    bool IsEmpty() const override { return accepted.empty(); }
    std::vector<std::string> accepted;
};

// bob, carol and dave were invited; bob and carol play now and are friends, bob was rewarded.
class InviteRewardsControllerTest : public Testing::FacebookControllerWorld {
protected:
    InviteRewardsControllerTest() {
        // Subscribers are optional because the test fires the signal a second time, when the
        // controller no longer listens.
        hub.Declare<Signals::Backend::FriendsData>(Platform::Signals::Subscribers::Optional);
        Controller::CachedValue<std::vector<std::string>>("invites").SetValue({"bob", "carol", "dave"});
        // The wrapper reads the invited ids when it is made.
        facebook = std::make_unique<Controller::Facebook::FacebookController>(hub, facebookId, *friends, sdk, settings);
        rewards.Add("bob");
        // Erin is a friend who was not invited, and dave, who was invited, is left out; neither
        // may be announced.
        for (const char* id : {"bob", "carol", "erin"}) {
            Model::Api::FriendData data;
            data.FacebookData.id = id;
            map.InsertOrReplace(id, data);
        }
    }

    RecordingInbox inbox;
    Model::InviteRewards rewards;
    Model::Api::FriendsData friendsData;
    Model::Api::FriendMap map;
};

TEST_F(InviteRewardsControllerTest, AnnouncesInvitedFriendsNotRewardedOncePerVisit) {
    Controller::InviteRewardsController controller(hub, *facebook, rewards, inbox, friendsData);
    controller.Initialize();
    EXPECT_TRUE(inbox.accepted.empty());  // waits for the friends' data
    // The signal carries no data, so the friends must be in place before it is fired.
    friendsData.SetFriends(map);
    hub.Fire<Signals::Backend::FriendsData>();
    hub.Fire<Signals::Backend::FriendsData>();  // listened to once
    EXPECT_EQ(inbox.accepted, std::vector<std::string>{"carol"});

    // The next visit checks at once; once rewarded, carol is not announced again.
    controller.Rewarded("carol");
    Controller::InviteRewardsController next(hub, *facebook, rewards, inbox, friendsData);
    next.Initialize();
    EXPECT_EQ(inbox.accepted, std::vector<std::string>{"carol"});
    next.Reset();
    next.Initialize();
    // Reset forgets who was rewarded, so bob and carol are both announced again, after the carol
    // of the first visit.
    EXPECT_EQ(inbox.accepted, (std::vector<std::string>{"carol", "bob", "carol"}));
}

}  // namespace
