/*
 * Hands attacks, territory views and invites directly to an InboxMsgController that works on the
 * services of a started application. An attack has two effects: it changes coins, shields or a
 * character at once and enters the news, and it queues a toast that fires only when TriggerNext is
 * called. The fixture subscribes to the signals involved and writes them into one list of strings,
 * so tests can compare what was fired and in which order.
 */
#include "controller/backend/InboxMsgController.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/IResourceHandler.h"
#include "model/ICharacters.h"
#include "model/ICoins.h"
#include "model/IHostilePlayerInteractions.h"
#include "model/IShields.h"
#include "model/api/FriendData.h"
#include "platform/signals/SignalHub.h"
#include "signals/AttackToast.h"
#include "signals/InboxMessages.h"
#include "signals/IniviteAcceptedNotification.h"
#include "signals/NewNotificationAvailable.h"
#include "signals/ViewTerritoryToast.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Model::AttackEvent;
using Model::InteractionMode;

class InboxMsgControllerTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        // The application has to be started first, because the hub and the services handed to the
        // controller are taken from it.
        Start();
        auto& hub = Get<Platform::Signals::SignalHub>();
        controller = std::make_unique<Controller::Backend::InboxMsgController>(
            hub, Get<Controller::IResourceHandler>(), Get<Controller::ICharacterUpgrade>(),
            Get<Model::IHostilePlayerInteractions>(), Get<Model::InboxMessages>(), Get<Model::ICoins>());
        // Fired as a message enters the queue, whereas the three signals below are fired when
        // TriggerNext takes it out again.
        connections.push_back(hub.Subscribe<Signals::NewNotificationAvailable>([this] { events.push_back("new"); }));
        connections.push_back(hub.Subscribe<Signals::AttackToast>(
            [this](const Signals::AttackToast& t) { events.push_back(fmt::format("attack {} {}", t.Name, t.Coins)); }));
        connections.push_back(hub.Subscribe<Signals::ViewTerritoryToast>(
            [this](const Signals::ViewTerritoryToast& t) { events.push_back("viewed " + t.Name); }));
        connections.push_back(hub.Subscribe<Signals::IniviteAcceptedNotification>(
            [this](const Signals::IniviteAcceptedNotification& t) { events.push_back("invite " + t.Id); }));
        // Full name and id differ on purpose: the attack and view toasts show "Dana", the invite
        // carries "dana".
        friendData.FacebookData = {"Dana Dee", "dana", nullptr};
    }

    std::unique_ptr<Controller::Backend::InboxMsgController> controller;
    std::vector<Platform::Signals::Connection> connections;
    std::vector<std::string> events;
    Model::Api::FriendData friendData;
};

TEST_F(InboxMsgControllerTest, EachKindOfAttackChangesItsResource) {
    auto& coins = Get<Model::ICoins>();
    auto& shields = Get<Model::IShields>();
    auto& characters = Get<Model::ICharacters>();
    coins.SetAmount(1000);
    shields.SetAmount(1);
    characters.SetState(3, {2, false});

    controller->OnAttack({3, 50, InteractionMode::Attack, false}, friendData, 10);
    // An attack without a shield takes one level, from 2 to 1, and sets the flag of the character
    // in that slot.
    EXPECT_EQ(characters.GetState(3), (Model::CharacterState{1, true}));
    controller->OnAttack({3, 50, InteractionMode::Attack, true}, friendData, 11);
    // A shielded attack uses up the shield instead, and the character keeps the state left by the
    // first attack.
    EXPECT_EQ(shields.Amount(), 0);
    EXPECT_EQ(characters.GetState(3), (Model::CharacterState{1, true}));
    controller->OnAttack({0, 300, InteractionMode::Raid, false}, friendData, 12);
    EXPECT_EQ(coins.Amount(), 700);
    // The three attacks have different times, 10, 11 and 12, so each gets its own entry; equal
    // times would share one.
    EXPECT_EQ(Get<Model::IHostilePlayerInteractions>().AttackAndRaidNews().size(), 3u);
    EXPECT_EQ(events, (std::vector<std::string>{"new", "new", "new"}));
}

TEST_F(InboxMsgControllerTest, ARaidLargerThanTheCoinsTakesThemAll) {
    auto& coins = Get<Model::ICoins>();
    // The loss is limited to the coins at hand, so 1500 out of 1000 leaves 0 and not -500. The
    // largest 64-bit value checks that the limit holds without an overflow. The payout also serves
    // as the time, which keeps the three raids distinct.
    for (int64_t payout : {int64_t{1500}, int64_t{1} << 40, std::numeric_limits<int64_t>::max()}) {
        coins.SetAmount(1000);
        controller->OnAttack({0, payout, InteractionMode::Raid, false}, friendData, payout);
        EXPECT_EQ(coins.Amount(), 0) << payout;
    }
    // With nothing to take, the amount stays at 0 and does not turn negative.
    coins.SetAmount(0);
    controller->OnAttack({0, 10, InteractionMode::Raid, false}, friendData, 1);
    EXPECT_EQ(coins.Amount(), 0);
}

TEST_F(InboxMsgControllerTest, AFriendWithoutAnIdChangesTheStateButQueuesNothing) {
    Get<Model::IShields>().SetAmount(1);
    // A default friend has an empty id. The shield is still spent, but there is no one to name in
    // a toast or in the news, so neither is made.
    controller->OnAttack({0, 0, InteractionMode::Attack, true}, Model::Api::FriendData{}, 5);
    EXPECT_EQ(Get<Model::IShields>().Amount(), 0);
    EXPECT_TRUE(controller->IsEmpty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Get<Model::IHostilePlayerInteractions>().AttackAndRaidNews().empty());
}

TEST_F(InboxMsgControllerTest, TheQueueFiresOldestFirst) {
    // Calling this on an empty queue is allowed and fires nothing.
    controller->TriggerNext();
    EXPECT_TRUE(events.empty());
    controller->OnTerritoryViewed(friendData);
    controller->OnAttack({1, 77, InteractionMode::Attack, false}, friendData, 1);
    controller->OnInviteAccepted(friendData);
    // Drops the "new" entries made while queueing, so that only the toasts remain to be compared.
    events.clear();
    while (!controller->IsEmpty()) controller->TriggerNext();
    EXPECT_EQ(events, (std::vector<std::string>{"viewed Dana", "attack Dana 77", "invite dana"}));
}

TEST_F(InboxMsgControllerTest, TwoAttacksAtTheSameTimeBothApplyButAreLoggedOnce) {
    Get<Model::ICharacters>().SetState(0, {3, false});
    controller->OnAttack({0, 5, InteractionMode::Attack, false}, friendData, 42);
    controller->OnAttack({0, 5, InteractionMode::Attack, false}, friendData, 42);
    // Both attacks count, 3 to 2 to 1, although they are identical. Only the news treats the
    // second one as already known; the queue holds two toasts.
    EXPECT_EQ(Get<Model::ICharacters>().GetState(0).Level, 1);
    EXPECT_EQ(Get<Model::IHostilePlayerInteractions>().AttackAndRaidNews().size(), 1u);
    EXPECT_EQ(Get<Model::InboxMessages>().Messages.size(), 2u);
}

}  // namespace
