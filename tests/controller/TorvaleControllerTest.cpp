/*
 * Checks a timer that runs in periods of 48 hours, and a controller that records joining and
 * shares an invite link on Facebook. The timer tests move a fixed clock by hand and read how much
 * time is left. The controller tests log a player in, hand over a link, open the share dialogue
 * and run frames until it has closed. They then compare the post in the graph, the post id kept in
 * the model, the signals counted by the fixture and the log. The link has to be there before a
 * share can post.
 */
#include "controller/TorvaleController.h"

#include "controller/InviteLinkController.h"
#include "controller/SlotTestDoubles.h"
#include "controller/TorvaleTimer.h"
#include "model/InviteLink.h"
#include "model/Torvale.h"
#include "signals/TorvaleShareDialogueClosed.h"
#include "signals/TorvaleStarted.h"
#include "support/FacebookControllerWorld.h"
#include "tables/TorvaleRewards.h"
#include "support/FixedTime.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Controller::TorvaleController;
using Controller::TorvaleTimer;
using Platform::LogLevel;
using Outcome = Platform::Services::FacebookDialogOutcomes::Outcome;

using ClockTime = Testing::FixedTime;

class TorvaleTimerTest : public Testing::StoreFixture {
protected:
    ClockTime time;
};

TEST_F(TorvaleTimerTest, PeriodsOfFortyEightHoursStartAtTheFirstTickAfterTheEnd) {
    TorvaleTimer timer(time);
    // With an empty store no period has begun, so the time left is negative until the first tick
    // sets an end.
    EXPECT_LT(timer.TimeUntilEnd(), 0);
    timer.Tick();
    EXPECT_DOUBLE_EQ(timer.End(), time.now + 172800);
    EXPECT_DOUBLE_EQ(timer.TimeUntilEnd(), 172800);
    time.now += 172800;  // at the end: still this period
    timer.Tick();
    EXPECT_DOUBLE_EQ(timer.TimeUntilEnd(), 0);
    time.now += 1000;  // closed past the end: the next start begins a new period from now
    // A new timer finds the end that the first one stored: 172800 + 1000 seconds have passed since
    // the start, so 172800 - 173800 = -1000 are left. Building a timer does not start a period;
    // only the tick below does.
    EXPECT_DOUBLE_EQ(TorvaleTimer(time).TimeUntilEnd(), -1000);
    TorvaleTimer restarted(time);
    restarted.Tick();
    EXPECT_DOUBLE_EQ(restarted.End(), time.now + 172800);
}

// The players have numeric Facebook ids, as Facebook's are, so that their posts have Graph post ids.
class TorvaleControllerTest : public Testing::FacebookControllerWorld {
protected:
    // The signals are declared before the subscriptions to them. The member initialisers run
    // before this body, so the controller already exists when the signals are declared.
    TorvaleControllerTest() {
        graph.AddUser({"1001", "Dana Diaz", true});
        hub.Declare<Signals::TorvaleStarted>(Platform::Signals::Subscribers::Optional);
        hub.Declare<Signals::TorvaleShareDialogueClosed>(Platform::Signals::Subscribers::Optional);
        connections.push_back(hub.Subscribe<Signals::TorvaleStarted>([this] { ++started; }));
        connections.push_back(hub.Subscribe<Signals::TorvaleShareDialogueClosed>(
            [this](const Signals::TorvaleShareDialogueClosed& s) { closed.push_back(s.Success); }));
        Frames();
    }

    std::vector<Platform::Signals::Connection> connections;
    int started = 0;
    // One entry for each closing of the dialogue, in order; true means that the share succeeded.
    std::vector<bool> closed;
    Model::Torvale torvale;
    Model::InviteLink link;
    Controller::InviteLinkController links{link};
    Tables::TorvaleRewards rewards;
    Testing::RecordingResourceHandler resources;
    // Comes last because it is built from the members above, which are initialised in the order of
    // their declaration and destroyed in reverse.
    TorvaleController controller{hub, *facebook, torvale, rewards, resources, links, sdk, settings};
};

TEST_F(TorvaleControllerTest, JoiningTwiceFiresTwiceAndStaysJoined) {
    controller.JoinTorvale();
    controller.JoinTorvale();
    EXPECT_EQ(started, 2);
    // Asks a newly made model instead of the fixture's, so the joined state must have come through
    // the store.
    EXPECT_TRUE(Model::Torvale().HasJoined());
}

TEST_F(TorvaleControllerTest, SharingNeedsTheLinkAndKeepsThePostIdOfASuccess) {
    LogInAs("1001");
    // Without a link the call ends in an error line: no dialogue closes and nothing is posted.
    controller.OpenShareDialogue();
    Frames();
    EXPECT_EQ(log.Count(LogLevel::Error, "OpenShareDialogue failed: invite link not available yet"), 1);
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(graph.Posts().empty());

    links.LinkGenerated("https://vorn.invalid/invite/t?channel=torvale&referrer=1001");
    controller.OpenShareDialogue();
    Frames();
    ASSERT_EQ(graph.Posts().size(), 1u);
    EXPECT_EQ(graph.Posts()[0].Url, *links.Url());
    EXPECT_EQ(graph.Posts()[0].Title, "Test torvale post");
    ASSERT_TRUE(torvale.TorvalePostID());
    EXPECT_EQ(*torvale.TorvalePostID(), std::vector<std::string>{graph.Posts()[0].Id});
    EXPECT_EQ(closed, std::vector<bool>{true});

    struct Case {
        Outcome outcome;
        std::string line;
    };
    for (const auto& c : {Case{Outcome::Cancel, "Torvale post cancelled"},
                          Case{Outcome::Fail, "Torvale post error: The dialog failed | "}}) {
        // Neither outcome is a success, so each closes with false. Both are logged at the Info
        // level, a failure with its error text.
        sdk.Outcomes().Share = c.outcome;
        controller.OpenShareDialogue();
        Frames();
        EXPECT_EQ(log.Count(LogLevel::Info, c.line), 1) << c.line;
        EXPECT_EQ(closed.back(), false);
    }
    // Still the one id of the successful share; the cancelled and the failed one added none.
    EXPECT_EQ(torvale.TorvalePostID()->size(), 1u);
}

TEST_F(TorvaleControllerTest, APostIdOtherThanDigitsAndUnderscoreIsNotKept) {
    LogInAs("alice");  // the graph names alice's posts "alice_<n>"
    links.LinkGenerated("https://vorn.invalid/invite/t");
    controller.OpenShareDialogue();
    Frames();
    // The share still counts as a success although its post id is dropped.
    EXPECT_EQ(closed, std::vector<bool>{true});
    EXPECT_FALSE(torvale.TorvalePostID());
    const std::pair<const char*, bool> ids[] = {{"1001_7", true}, {"17", true}, {"", false},
                                                {"1001_7/comments", false}, {"me", false}, {"1_2?x=1", false}};
    for (auto [id, ok] : ids) EXPECT_EQ(TorvaleController::IsPostId(id), ok) << id;
}

}  // namespace
