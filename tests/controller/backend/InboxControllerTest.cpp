/*
 * Plays the backend for an InboxController by hand: requests queue up in the scripted API, and a
 * test answers or refuses them one at a time. A fetch lists messages, the poll handles one and
 * asks for its deletion, and the answer to that deletion carries the list that drives the next
 * step. With nothing left to do the poll waits on the timer, which moves only when a test advances
 * it. Applied messages show up in a recorder, while a record of handled ones is kept in the
 * preference store, so a second poll in the same test knows what the first one did.
 */
#include "controller/backend/InboxController.h"

#include "controller/backend/IInboxMsgController.h"
#include "model/api/FriendsData.h"
#include "platform/log/Log.h"
#include "platform/promise/PromiseTimer.h"
#include "platform/signals/SignalHub.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "signals/backend/FriendsData.h"
#include "signals/backend/InboxParsed.h"
#include "support/ScriptedApi.h"
#include "vocabulary/LocalStoreBase.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Controller::Api::Responses::Inbox;
using Controller::Api::Responses::InboxItem;
using Controller::Api::Responses::UserData;

// Turns calls into lines of text, so that one comparison covers the kind of message, its values
// and the order of arrival.
class RecordingMessages final : public Controller::Backend::IInboxMsgController {
public:
    void OnAttack(const Model::AttackEvent& a, const Model::Api::FriendData& f, int64_t time) override {
        calls.push_back(fmt::format("attack {} slot {} payout {} mode {} shielded {} at {}", f.FacebookData.id, a.slot,
                                    a.payout, static_cast<int>(a.mode), a.isShielded, time));
    }
    void OnInviteAccepted(const Model::Api::FriendData& f) override { calls.push_back("invite " + f.FacebookData.id); }
    void OnTerritoryViewed(const Model::Api::FriendData& f) override { calls.push_back("viewed " + f.FacebookData.id); }
    void TriggerNext() override {}
    bool IsEmpty() const override { return true; }
    std::vector<std::string> calls;
};

// Action 0 reaches OnAttack with the values of its attack object, here slot 2, payout 700 and mode
// 1. Action 1, below, needs no further data and reaches OnTerritoryViewed.
const std::string Raid = R"({"action":0,"attack":{"slot":2,"payout":700,"mode":1,"isShielded":false},"appsflyerInvite":null})";
const std::string View = R"({"action":1,"attack":null,"appsflyerInvite":null})";

class InboxControllerTest : public ::testing::Test {
protected:
    InboxControllerTest() {
        // The store is set through a static call and outlives no test: it has to be in place
        // before a poll is built, and the destructor takes it back before the member is gone.
        Controller::LocalStoreBase::SetStore(&store);
        hub.Declare<Signals::Backend::FriendsData>();
        // No test here subscribes to InboxParsed, hence the optional subscribers.
        hub.Declare<Signals::Backend::InboxParsed>(Platform::Signals::Subscribers::Optional);
        Model::Api::FriendMap map;
        Model::Api::FriendData dana;
        dana.FacebookData = {"Dana", "dana", nullptr};
        // A message takes effect only if its sender is in this map, so "dana" is handled and
        // "stranger" further down is not.
        map.InsertOrReplace("dana", dana);
        friends.SetFriends(std::move(map));
    }
    ~InboxControllerTest() override { Controller::LocalStoreBase::SetStore(nullptr); }

    void StartPoll() {
        // Called again after a reset, this stands for the next run of the process: the new poll
        // meets the same store, API queues and recorder.
        poll = std::make_unique<Controller::Backend::InboxController>(hub, api, timer, friends, messages);
        poll->Initialize();
    }
    void Seconds(double seconds) {
        // Steps of 0.5 are exact in binary, so the sum has no rounding error: Seconds(9.5) gives
        // 19 updates and one more lands on 10 exactly.
        for (double t = 0; t < seconds; t += 0.5) timer.Update(0.5);
    }

    Platform::LogCapture log;
    Platform::MemoryPreferenceStore store;
    Platform::Signals::SignalHub hub;
    Platform::PromiseTimer timer;
    Testing::ScriptedApi api;
    Model::Api::FriendsData friends;
    RecordingMessages messages;
    // Declared last and therefore destroyed first, while the hub, API, timer, friends and recorder
    // it was built from still exist.
    std::unique_ptr<Controller::Backend::InboxController> poll;
};

TEST_F(InboxControllerTest, OneMessageIsHandledDeletedAndThenThePollWaits) {
    StartPoll();
    api.Answer(api.getData, UserData{"", "", {{4, Raid, "dana", 1234}}});
    EXPECT_EQ(messages.calls, std::vector<std::string>{"attack dana slot 2 payout 700 mode 1 shielded false at 1234"});
    EXPECT_EQ(api.calls, (std::vector<std::string>{"GetData", "DeleteInbox 4"}));
    api.Answer(api.deleteInbox, Inbox{});
    EXPECT_TRUE(poll->Waiting());
    // After 19 half-second steps the two calls from before are still the only ones; the 20th step
    // completes the ten seconds and fetches.
    Seconds(9.5);
    EXPECT_EQ(api.calls.size(), 2u);
    Seconds(0.5);
    EXPECT_EQ(api.calls.back(), "GetData");
}

TEST_F(InboxControllerTest, NewestFirstListingsAreHandledOneByOne) {
    StartPoll();
    api.Answer(api.getData, UserData{"", "", {{3, View, "dana", 30}, {2, Raid, "dana", 20}, {1, View, "dana", 10}}});
    EXPECT_EQ(api.calls.back(), "DeleteInbox 3");
    // The answer to a delete replaces the list: 3 is gone, so 2 is now at the front and is handled
    // next without another fetch.
    api.Answer(api.deleteInbox, Inbox{{{2, Raid, "dana", 20}, {1, View, "dana", 10}}});
    EXPECT_EQ(api.calls.back(), "DeleteInbox 2");
    api.Answer(api.deleteInbox, Inbox{{{1, View, "dana", 10}}});
    api.Answer(api.deleteInbox, Inbox{});
    EXPECT_EQ(messages.calls.size(), 3u);
    EXPECT_EQ(messages.calls[0], "viewed dana");
    EXPECT_EQ(messages.calls[2], "viewed dana");
}

TEST_F(InboxControllerTest, AFailedDeleteNeverAppliesAMessageTwiceAlsoAfterARestart) {
    StartPoll();
    api.Answer(api.getData, UserData{"", "", {{9, Raid, "dana", 99}}});
    // The message was applied before its delete was sent, so a refusal leaves it on the backend
    // although its effect has already happened.
    api.Refuse(api.deleteInbox);
    Seconds(10);
    // Listed again: deleted again without effect.
    api.Answer(api.getData, UserData{"", "", {{9, Raid, "dana", 99}}});
    EXPECT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(api.calls.back(), "DeleteInbox 9");
    // The process ends before this delete answers; the next run sees the message once more.
    poll.reset();
    StartPoll();
    api.Answer(api.getData, UserData{"", "", {{9, Raid, "dana", 99}}});
    // The recorder is shared by both polls, so a count of one proves that the second poll found
    // the message in the store and only deleted it.
    EXPECT_EQ(messages.calls.size(), 1u);
    api.deleteInbox.pop_front();  // the delete of the ended process
    api.Answer(api.deleteInbox, Inbox{});
    // A confirmed delete takes the message out of the stored record, which keeps that record from
    // growing.
    EXPECT_EQ(store.Get("inbox.handled"), R"({"v":[]})");
}

TEST_F(InboxControllerTest, ADeleteThatKeepsListingIsSentOncePerPollWithLongerWaits) {
    StartPoll();
    const InboxItem stuck{5, Raid, "dana", 55};
    api.Answer(api.getData, UserData{"", "", {stuck}});
    // Each poll: one delete, its answer still lists the message, and the poll waits, twice as
    // long as the time before.
    for (double wait : {20.0, 40.0, 80.0, 160.0, 320.0, 320.0}) {
        SCOPED_TRACE(wait);
        // Sent in reaction to the listing answered before the loop or at the end of the previous
        // round. A second entry would mean that the poll retried within one poll.
        ASSERT_EQ(api.deleteInbox.size(), 1u);
        EXPECT_EQ(api.calls.back(), "DeleteInbox 5");
        api.Answer(api.deleteInbox, Inbox{{stuck}});
        EXPECT_TRUE(poll->Waiting());
        EXPECT_TRUE(api.deleteInbox.empty());
        // The wait doubles from the normal 10 seconds, so the first stuck delete gives 20, and it
        // stops growing at 320, which is why that value comes twice.
        EXPECT_EQ(poll->WaitLength(), wait);
        Seconds(wait - 0.5);
        EXPECT_TRUE(api.getData.empty()) << "fetched before the wait ended";
        Seconds(0.5);
        ASSERT_EQ(api.getData.size(), 1u);
        api.Answer(api.getData, UserData{"", "", {stuck}});
    }
    EXPECT_EQ(messages.calls.size(), 1u) << "applied more than once";
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Warning, "still listed after its delete"), 6);
    // Once the delete takes, the waits are 10 seconds again.
    api.Answer(api.deleteInbox, Inbox{});
    EXPECT_EQ(poll->WaitLength(), 10.0);
    EXPECT_EQ(messages.calls.size(), 1u);
}

TEST_F(InboxControllerTest, ABackendListingNewMessagesWithoutEndIsDeletedABoundedNumberOfTimesPerPoll) {
    StartPoll();
    int32_t seq = 1;
    api.Answer(api.getData, UserData{"", "", {{seq, View, "dana", seq}}});
    // The limit of 1000 only keeps the test from running forever; the queue is expected to run
    // empty earlier, when the poll stops sending deletes.
    while (!api.deleteInbox.empty() && seq < 1000) {
        ++seq;
        api.Answer(api.deleteInbox, Inbox{{{seq, View, "dana", seq}}});
    }
    EXPECT_TRUE(poll->Waiting());
    EXPECT_EQ(std::count_if(api.calls.begin(), api.calls.end(),
                            [](const std::string& c) { return c.rfind("DeleteInbox", 0) == 0; }),
              Controller::Backend::InboxController::MostDeletesPerPoll);
    // These deletes did remove their messages, as the listing shows a new number each time, so the
    // wait is not lengthened as it is for a stuck one.
    EXPECT_EQ(poll->WaitLength(), 10.0);
}

TEST_F(InboxControllerTest, RefusedAndUnknownMessagesAreDeletedWithoutEffect) {
    // Slots 5 and -1, a negative payout, mode 2 and action 7 lie outside what is accepted. The
    // padded entry is valid JSON around a valid view, so only its size of more than 5 KB can rule
    // it out; the brackets are balanced but nested 600 deep.
    const std::string hostile[] = {
        R"({"action":0,"attack":{"slot":5,"payout":1,"mode":0,"isShielded":false}})",
        R"({"action":0,"attack":{"slot":-1,"payout":1,"mode":0,"isShielded":false}})",
        R"({"action":0,"attack":{"slot":1,"payout":-1000,"mode":1,"isShielded":false}})",
        R"({"action":0,"attack":{"slot":1,"payout":1,"mode":2,"isShielded":false}})",
        R"({"action":7})",
        "not JSON",
        std::string(5 * 1024, ' ') + View,
        std::string(600, '[') + std::string(600, ']'),
        R"({"action":2,"attack":null,"appsflyerInvite":{"channel":"x"}})",
    };
    StartPoll();
    int32_t seq = 100;
    api.Answer(api.getData, UserData{"", "", {{seq, View, "stranger", 1}}});
    for (const auto& payload : hostile) {
        EXPECT_EQ(api.calls.back(), "DeleteInbox " + std::to_string(seq));
        // Elements of a braced list are evaluated from left to right, so the time at the end
        // already sees the incremented number. The check above therefore concerns the message of
        // the previous round, first of all the one from the stranger.
        api.Answer(api.deleteInbox, Inbox{{{++seq, payload, "dana", seq}}});
    }
    // A message numbered 0 ends the chain: the poll is waiting right afterwards, with no further
    // delete to answer.
    api.Answer(api.deleteInbox, Inbox{{{0, View, "dana", 1}}});
    EXPECT_TRUE(messages.calls.empty());
    EXPECT_TRUE(poll->Waiting());
    // Eleven messages went through, the stranger's, the nine payloads and the one numbered 0, yet
    // only nine count as refused.
    EXPECT_EQ(poll->RefusedCount(), 9);
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Warning, "refused"), 9);
}

TEST_F(InboxControllerTest, WithoutFriendsTheFirstFetchWaitsForThem) {
    friends = Model::Api::FriendsData{};
    StartPoll();
    EXPECT_TRUE(api.calls.empty());
    // The friends are still empty here, so it is the signal itself that releases the first fetch.
    // The second signal must not add another.
    hub.Fire<Signals::Backend::FriendsData>();
    hub.Fire<Signals::Backend::FriendsData>();
    EXPECT_EQ(api.calls, std::vector<std::string>{"GetData"});
}

TEST_F(InboxControllerTest, APollEndsWithItsController) {
    StartPoll();
    api.Refuse(api.getData);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "FetchData: 500"), 1);
    poll.reset();
    StartPoll();
    api.Answer(api.getData, UserData{});
    for (int i = 0; i < 3; ++i) {
        Seconds(10);
        // Had the wait of the destroyed poll survived, two fetches would be queued here after the
        // first ten seconds.
        ASSERT_EQ(api.getData.size(), 1u);
        api.Answer(api.getData, UserData{});
    }
    // Only the living poll fetches again: once per ten seconds.
    EXPECT_EQ(std::count(api.calls.begin(), api.calls.end(), "GetData"), 2 + 3);
}

TEST_F(InboxControllerTest, PollNowCutsTheWaitShort) {
    StartPoll();
    api.Answer(api.getData, UserData{});
    EXPECT_TRUE(poll->PollNow());
    // The fetch started by the call before is still unanswered, so there is no wait to cut short.
    EXPECT_FALSE(poll->PollNow());
    api.Answer(api.getData, UserData{});
    Seconds(10);
    // One fetch at the start, one from PollNow and one after the full wait; the abandoned wait
    // adds none.
    EXPECT_EQ(std::count(api.calls.begin(), api.calls.end(), "GetData"), 3);
}

}  // namespace
