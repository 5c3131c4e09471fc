// The invite screen's view: invites through the Facebook stand-in's dialog, told to the flow with
// the number of people newly invited, and the streak, reward and time-out it reads and writes.
#include "view/FriendInviteView.h"

#include "controller/InviteStreakController.h"
#include "model/InviteStreak.h"
#include "model/TerritoryLevel.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/SignalRecorder.h"
#include "signals/backend/DataChanged.h"
#include "support/FacebookControllerWorld.h"
#include "support/FixedTime.h"
#include "tables/InviteRewardStreak.h"
#include "view/flow_graph/signals/InviteDone.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::View {
namespace {

using Outcome = Platform::Services::FacebookDialogOutcomes::Outcome;

using Testing::FixedTime;

// bob plays; carol, dave, erin and frank are his friends who do not.
class FriendInviteViewTest : public Testing::FacebookControllerWorld {
protected:
    // The extra friends are registered with the graph before bob logs in, and the view gets its
    // signal definition before Init. Login comes last because the SDK needs frames to start first.
    FriendInviteViewTest() {
        hub.Declare<Signals::Backend::DataChanged>(Platform::Signals::Subscribers::Optional);
        for (const char* name : {"dave", "erin", "frank"}) {
            graph.AddUser({name, name, false});
            graph.AddFriendship("bob", name);
        }
        streakController.Initialize();
        auto& scene = engine.Scenes().ActiveScene();
        view = &scene.CreateObject("Invite").AddComponent<FriendInviteView>();
        view->InviteDoneSignal = &flows.Define<View::FlowSignals::InviteDone>();
        view->Init(*facebook, time, streak, streakController);
        Frames();  // the SDK starts
        LogInThroughGame("bob");
    }

    // The arguments of every InviteDone raised so far.
    std::vector<std::pair<bool, int32_t>> Done() const {
        // Only raises named InviteDone and marked global count, and they stay in the order they
        // were raised, so a test can compare the whole history at once.
        std::vector<std::pair<bool, int32_t>> done;
        for (const auto& raised : recorder.All())
            if (raised.name == "InviteDone" && raised.global)
                done.emplace_back(raised.Payload<View::FlowSignals::InviteDone>()->success,
                                  raised.Payload<View::FlowSignals::InviteDone>()->added);
        return done;
    }
    // Sets the dialog's answer before opening it, then runs frames so that the answer can reach
    // the view. Recipients are filled in even for a cancelled or failed dialog, which shows that
    // the outcome decides and not the list.
    void Invite(Outcome outcome, std::vector<std::string> recipients) {
        sdk.Outcomes().AppRequest = outcome;
        sdk.Outcomes().AppRequestRecipients = std::move(recipients);
        view->Invite();
        Frames();
    }

    // Declaration order matters from here on: the engine is built on the backend, the recorder on
    // the flow hub, and the streak controller on the streak, level and brackets above it.
    Platform::Engine::HeadlessBackend backend{540, 960};
    Platform::Engine::Engine engine{backend};
    Platform::FlowGraph::FlowSignalHub flows;
    Platform::FlowGraph::SignalRecorder recorder{flows};
    FixedTime time;
    Model::InviteStreak streak;
    Model::TerritoryLevel level;
    Tables::InviteRewardStreak brackets;
    Controller::InviteStreakController streakController{hub, streak, level, brackets};
    FriendInviteView* view = nullptr;
};

TEST_F(FriendInviteViewTest, AnInviteTellsHowManyPeopleWereNewlyInvited) {
    Invite(Outcome::Accept, {"carol", "dave", "erin"});
    // None of the three was invited before, so all of them count.
    EXPECT_EQ(Done(), (std::vector<std::pair<bool, int32_t>>{{true, 3}}));
    // frank is new, dave was invited before.
    Invite(Outcome::Accept, {"dave", "frank"});
    // Nobody new, a cancelled and a failed dialog: false and 0.
    Invite(Outcome::Accept, {"dave"});
    Invite(Outcome::Cancel, {"carol"});
    Invite(Outcome::Fail, {"carol"});
    EXPECT_EQ(Done(), (std::vector<std::pair<bool, int32_t>>{{true, 3}, {true, 1}, {false, 0}, {false, 0}, {false, 0}}));
    // The distinct people are carol, dave, erin and frank. Repeats, the cancelled dialog and the
    // failed one add nothing.
    EXPECT_EQ(facebook->Invites().Count(), 4);
}

TEST_F(FriendInviteViewTest, AnAnswerAfterTheScreenIsGoneRaisesNothing) {
    sdk.Outcomes().AppRequestRecipients = {"carol"};
    view->Invite();
    // The object is destroyed before any frame has run since Invite, so the answer comes when the
    // view is gone.
    view->GetGameObject().Destroy();
    engine.RunFrame(0.1);
    Frames();
    EXPECT_TRUE(Done().empty());
}

TEST_F(FriendInviteViewTest, TheStreakGrowsOnlyByBumpingAndTheTimeoutCountsDown) {
    view->BumpStreak();
    view->BumpStreak();
    // SetStreak leaves the value alone and logs an error, so two bumps from zero still read 2 and
    // not 10.
    view->SetStreak(10);
    EXPECT_EQ(view->Streak(), 2);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "FriendInviteView: the streak cannot be set, use BumpStreak"), 1);

    view->SetCurrentReward(15);
    EXPECT_EQ(streak.CurrentReward(), 15);
    EXPECT_EQ(view->CurrentReward(), 15);

    EXPECT_LT(view->ResetTimeout(), 0) << "never started";
    view->StartTimeout(90);
    // StartTimeout takes minutes while the model stores an absolute end time in seconds: 90 * 60 =
    // 5400 after now.
    EXPECT_DOUBLE_EQ(streak.Timeout(), time.now + 5400);
    time.now += 5000;
    // The view returns the seconds left: 5400 - 5000 = 400.
    EXPECT_DOUBLE_EQ(view->ResetTimeout(), 400);
    time.now += 500;
    // Another 500 seconds go past the end by 100. The result isn't held at zero, so a negative
    // value means either run out or never started.
    EXPECT_DOUBLE_EQ(view->ResetTimeout(), -100);
}

}  // namespace
}  // namespace Vorn::View
