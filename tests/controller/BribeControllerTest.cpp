/*
 * Checks how bribes are sent to friends, read from incoming app requests, collected and deleted.
 * The controller runs against a simulated social graph and SDK, with a clock set by hand and a
 * recorder for the resources gained. Sending goes through the dialog, then into the model and the
 * BribesExchanged signal. Receiving starts with a fetch that fills the waiting lines; collecting a
 * line pays it and asks the graph to delete its requests. Answers arrive while frames run, so the
 * tests call Frames between an action and its result.
 */
#include "controller/BribeController.h"

#include "controller/SlotTestDoubles.h"
#include "model/Bribes.h"
#include "signals/BribesExchanged.h"
#include "support/FacebookControllerWorld.h"
#include "support/FixedTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

namespace {

using namespace Vorn;
using Controller::AppRequestResult;
using Controller::AppRequestResults;
using Controller::BribeController;
using Model::GameResources;
using Model::ResourcePayout;
using Platform::LogLevel;
using Outcome = Platform::Services::FacebookDialogOutcomes::Outcome;

using Testing::FixedTime;

// alice and bob are friends who play; the player is whoever logs in. Sending as another user goes
// straight to the social graph, as that user's own client would.
class BribeControllerTest : public Testing::FacebookControllerWorld {
protected:
    BribeControllerTest() {
        // Declared as optional, so the signal may be sent with no one listening.
        hub.Declare<Signals::BribesExchanged>(Platform::Signals::Subscribers::Optional);
        exchanged = hub.Subscribe<Signals::BribesExchanged>(
            [this](const Signals::BribesExchanged& s) { exchanges.push_back(s.friendIDs); });
        Restart();
        Frames();
    }

    // The controller and its model anew over the same store, as after a restart of the game.
    void Restart() {
        // The controller works on *bribes, so it has to go before the model is replaced. The
        // settings stay, and what was saved there is what the new pair finds.
        controller.reset();
        bribes = std::make_unique<Model::Bribes>();
        controller = std::make_unique<BribeController>(hub, *facebook, *bribes, resources, time, sdk, settings);
    }

    // Needs no login in the game, so a test can send as alice before bob logs in.
    void SendAs(const std::string& from, const std::string& to, const std::string& data) {
        std::string token;
        // The token is used by the very next call, so this relies on the graph answering at once,
        // without a frame in between.
        graph.IssueToken(from, {"user_friends"}).Done([&token](const Platform::Result<std::string>& t) { token = *t; });
        graph.CreateAppRequest(token, {to}, "", "A bribe", data);
    }
    // The resource is written as its number: 0 for coins, 2 for energy and 3 for revenge. The
    // order of the fields matters, because the sending tests compare the whole string.
    static std::string Bribe(int resource, int payout) {
        return R"({"AppRequestKind":"BRIBE","resource":)" + std::to_string(resource) + R"(,"payout":)" +
               std::to_string(payout) + "}";
    }

    // True if the callback ran within these frames; without a login it does not run.
    bool Fetch() {
        bool called = false;
        controller->FetchIncomingBribes([&called] { called = true; });
        Frames();
        return called;
    }
    // A request has one id per receiver, made of the request id, an underscore and the user. The
    // list therefore shrinks as that user's copies are deleted.
    std::vector<std::string> ListedFor(const std::string& user) const {
        std::vector<std::string> ids;
        for (const auto& r : graph.AppRequests())
            for (const auto& to : r.To)
                if (to == user) ids.push_back(r.Id + "_" + to);
        return ids;
    }

    Platform::Signals::Connection exchanged;
    std::vector<std::optional<std::vector<std::string>>> exchanges;
    Testing::RecordingResourceHandler resources;
    FixedTime time;
    // Declared before the controller and so destroyed after it, the same order that Restart keeps.
    std::unique_ptr<Model::Bribes> bribes;
    std::unique_ptr<BribeController> controller;
};

TEST_F(BribeControllerTest, SendingWritesTheRequestAndTheTimeOfItsResource) {
    LogInAs("alice");
    controller->ShareBribePost({"bob"}, {GameResources::Coin, 5000});
    Frames();
    ASSERT_EQ(graph.AppRequests().size(), 1u);
    EXPECT_EQ(graph.AppRequests()[0].Data, Bribe(0, 5000));
    EXPECT_EQ(graph.AppRequests()[0].Message, "A bribe");
    ASSERT_EQ(bribes->LastBribeToUser().size(), 1u);
    // An event holds the friend, the time of the last coin bribe and the time of the last energy
    // bribe. The 0 means that no energy has been sent yet.
    EXPECT_EQ(bribes->LastBribeToUser()[0], (Model::BribeEvent{"bob", time.now, 0}));
    EXPECT_EQ(log.Count(LogLevel::Info, "Bribed: bob"), 1);
    EXPECT_EQ(exchanges, (std::vector<std::optional<std::vector<std::string>>>{std::vector<std::string>{"bob"}}));

    // An energy bribe from a line of the screen: 5 energy, the coin time stays.
    Model::BribeActionData line;
    line.Friend = Controller::Facebook::FriendListEntry{"Bob Brown Jr", "bob", nullptr};
    line.Payout = {GameResources::Energy, 0};
    // Moving the clock makes the two times differ, which shows that the energy bribe leaves the
    // coin time alone.
    time.now += 60;
    controller->ShareBribePost(line);
    Frames();
    // The line carries a payout of 0, yet 5 is sent: the amount for energy does not come from the
    // line.
    EXPECT_EQ(graph.AppRequests().back().Data, Bribe(2, 5));
    // Bob keeps a single entry that is updated in place: the coin time is 60 behind and the energy
    // time is now.
    EXPECT_EQ(bribes->LastBribeToUser(), (std::vector<Model::BribeEvent>{{"bob", time.now - 60, time.now}}));
    // The entry has to come back from the saved settings, since the model itself is new.
    Restart();
    EXPECT_EQ(bribes->LastBribeToUser().size(), 1u);
}

TEST_F(BribeControllerTest, OtherResourceSendsZeroAndAFailedDialogChangesNothing) {
    LogInAs("alice");
    Model::BribeActionData line;
    line.Friend = Controller::Facebook::FriendListEntry{"Bob", "bob", nullptr};
    // The 9 is dropped: a resource other than coins and energy goes out with a payout of 0.
    line.Payout = {GameResources::Revenge, 9};
    controller->ShareBribePost(line);
    Frames();
    EXPECT_EQ(graph.AppRequests().back().Data, Bribe(3, 0));

    struct Case {
        Outcome outcome;
        std::string line;
    };
    // The log line gives the cancelled flag and then the error text, which stays empty when the
    // player cancelled.
    for (const auto& c : {Case{Outcome::Cancel, "Bribe Error: cancelled: True |  | "},
                          Case{Outcome::Fail, "Bribe Error: cancelled: False | The dialog failed | "}}) {
        SCOPED_TRACE(c.line);
        sdk.Outcomes().AppRequest = c.outcome;
        // Taken before the share, so the checks below prove that a failed dialog adds neither a
        // time nor a signal.
        const auto before = bribes->LastBribeToUser();
        const auto signals = exchanges.size();
        controller->ShareBribePost({"bob"}, {GameResources::Coin, 5000});
        Frames();
        EXPECT_EQ(log.Count(LogLevel::Error, c.line), 1);
        EXPECT_EQ(exchanges.size(), signals);
        EXPECT_EQ(bribes->LastBribeToUser(), before);
    }
}

TEST_F(BribeControllerTest, ExtractionKeepsOnlyCoinAndEnergyGiftsOfThisApp) {
    struct Case {
        std::string app;
        std::string data;
        std::optional<ResourcePayout> kept;
    };
    // An empty kept means that the request is ignored. The resource may be a number, a quoted
    // number or a name, and the payout a number or a quoted number. The payout must be a whole
    // number from 1 to 2147483647: one more is refused, and so are 1.5 and text with trailing
    // letters.
    const Case cases[] = {
        {"vorn", Bribe(0, 5000), ResourcePayout{GameResources::Coin, 5000}},
        {"vorn", Bribe(2, 5), ResourcePayout{GameResources::Energy, 5}},
        {"vorn", R"({"AppRequestKind":"BRIBE","resource":"Energy","payout":"7"})", ResourcePayout{GameResources::Energy, 7}},
        {"vorn", R"({"AppRequestKind":"BRIBE","resource":"0","payout":2147483647})",
         ResourcePayout{GameResources::Coin, std::numeric_limits<int32_t>::max()}},
        {"other", Bribe(0, 5000), std::nullopt},
        {"vorn", R"({"AppRequestKind":"INVITE","resource":0,"payout":5000})", std::nullopt},
        {"vorn", Bribe(3, 5000), std::nullopt},
        {"vorn", Bribe(1, 5000), std::nullopt},
        {"vorn", R"({"AppRequestKind":"BRIBE","resource":"Revenge","payout":1})", std::nullopt},
        {"vorn", Bribe(0, -5), std::nullopt},
        {"vorn", Bribe(0, 0), std::nullopt},
        {"vorn", R"({"AppRequestKind":"BRIBE","resource":0,"payout":"abc"})", std::nullopt},
        {"vorn", R"({"AppRequestKind":"BRIBE","resource":0,"payout":"12abc"})", std::nullopt},
        {"vorn", R"({"AppRequestKind":"BRIBE","resource":0,"payout":2147483648})", std::nullopt},
        {"vorn", R"({"AppRequestKind":"BRIBE","resource":0,"payout":1.5})", std::nullopt},
        {"vorn", R"({"AppRequestKind":"BRIBE","resource":0})", std::nullopt},
        {"vorn", "not json", std::nullopt},
        {"vorn", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.app + " " + c.data);
        AppRequestResult request;
        request.id = "1_bob";
        request.application.id = c.app;
        request.data = c.data;
        request.from = {"Alice", "alice"};
        const auto map = controller->TryExtractIncomingBribes(AppRequestResults{{request}});
        if (!c.kept) {
            EXPECT_TRUE(map.empty());
            continue;
        }
        // The result is grouped by the sender's id, and the second part of an entry is the payout.
        ASSERT_EQ(map.size(), 1u);
        ASSERT_EQ(map.at("alice").size(), 1u);
        EXPECT_EQ(map.at("alice")[0].second, *c.kept);
    }
    EXPECT_TRUE(controller->TryExtractIncomingBribes(AppRequestResults{}).empty());
    // Only the empty result logs this. The ignored requests above did not, as there was a request
    // to look at.
    EXPECT_EQ(log.Count(LogLevel::Warning, "No pending apprequests found!"), 1);
}

TEST_F(BribeControllerTest, CollectingPaysTheSumOnceAndDeletesTheRequests) {
    // The two coin bribes become one line of 10000 with two request ids, while the energy bribe
    // gets its own line.
    SendAs("alice", "bob", Bribe(0, 5000));
    SendAs("alice", "bob", Bribe(0, 5000));
    SendAs("alice", "bob", Bribe(2, 5));
    LogInAs("bob");
    ASSERT_TRUE(Fetch());
    // A copy, so the line can be handed in a second time after the controller has dropped it from
    // its own list.
    auto coins = controller->WaitingBribes(GameResources::Coin);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].Friend->id, "alice");
    EXPECT_EQ(coins[0].Payout, (ResourcePayout{GameResources::Coin, 10000}));
    EXPECT_EQ(coins[0].RequestIDs.size(), 2u);

    controller->CollectBribesFromFriend(coins[0]);
    // The payment is made at once, before a frame has passed and before the graph has answered the
    // deletion.
    EXPECT_EQ(resources.gained, (std::vector<ResourcePayout>{{GameResources::Coin, 10000}}));
    EXPECT_TRUE(controller->WaitingBribes(GameResources::Coin).empty());
    // The same line again pays nothing, even before the deletion has been answered.
    controller->CollectBribesFromFriend(coins[0]);
    Frames();
    EXPECT_EQ(ListedFor("bob").size(), 1u);  // the energy bribe
    ASSERT_TRUE(Fetch());
    EXPECT_TRUE(controller->WaitingBribes(GameResources::Coin).empty());
    // A collected id is remembered only while the graph may still list it. This fetch no longer
    // showed the two requests, so their ids are forgotten.
    EXPECT_TRUE(bribes->CollectedRequests().empty());
    auto energy = controller->WaitingBribes(GameResources::Energy);
    ASSERT_EQ(energy.size(), 1u);
    controller->CollectBribesFromFriend(energy[0]);
    EXPECT_EQ(resources.gained.back(), (ResourcePayout{GameResources::Energy, 5}));
    EXPECT_EQ(resources.gained.size(), 2u);
}

TEST_F(BribeControllerTest, AFailedDeletionOrARestartNeverPaysARequestTwice) {
    SendAs("alice", "bob", Bribe(0, 5000));
    LogInAs("bob");
    ASSERT_TRUE(Fetch());
    // Set after the fetch, so that the call that fails is the deletion.
    graph.FailNextGraphCall("Service unavailable");
    controller->CollectBribesFromFriend(controller->WaitingBribes(GameResources::Coin).at(0));
    Frames();
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Service unavailable"), 1);
    ASSERT_EQ(ListedFor("bob").size(), 1u);

    // After a restart the request is still listed: it is not offered, and its deletion is retried.
    Restart();
    ASSERT_TRUE(Fetch());
    EXPECT_TRUE(controller->IncomingBribes().empty());
    // The id survived the restart in the settings. It must be kept while the request is still
    // listed, because it is what stops a second payment.
    EXPECT_EQ(bribes->CollectedRequests().size(), 1u);
    Frames();
    EXPECT_TRUE(ListedFor("bob").empty());
    ASSERT_TRUE(Fetch());
    // Only a fetch that no longer lists the request clears the id; the retried deletion alone does
    // not prove to the controller that it is gone.
    EXPECT_TRUE(bribes->CollectedRequests().empty());
    EXPECT_EQ(resources.gained.size(), 1u);
}

TEST_F(BribeControllerTest, SumsOfAFriendHoldAtTheLimitAndFetchNeedsALogin) {
    // Nobody is logged in yet, so the callback does not run, although the attempt is logged.
    EXPECT_FALSE(Fetch());
    EXPECT_EQ(log.Count(LogLevel::Info, "Fetch incoming bribes"), 1);
    SendAs("alice", "bob", Bribe(0, std::numeric_limits<int32_t>::max()));
    // The sum would be 2147483650, which does not fit into 32 bits. The line must hold at
    // 2147483647 and not turn negative.
    SendAs("alice", "bob", Bribe(0, 3));
    LogInAs("bob");
    ASSERT_TRUE(Fetch());
    const auto lines = controller->WaitingBribes(GameResources::Coin);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Payout.Payout, std::numeric_limits<int32_t>::max());
}

}  // namespace
