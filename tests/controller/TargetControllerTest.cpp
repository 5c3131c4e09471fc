// The current target through the real app-wide composition: generated opponents, friends in map
// order once the tutorial is over, refreshing.
#include "controller/TargetController.h"

#include "controller/TutorialController.h"
#include "model/FriendCharacters.h"
#include "model/FriendTargetData.h"
#include "model/ITargetData.h"
#include "model/api/IFriendsData.h"
#include "platform/signals/SignalHub.h"
#include "signals/TargetChanged.h"
#include "signals/backend/FriendsData.h"
#include "support/AppFixture.h"
#include "vocabulary/FriendListEntry.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Model::Api::FriendData;
using Model::Api::FriendMap;

// Follows the current target while opponents are generated, friends arrive, the tutorial ends and
// a target is advanced, chosen or refreshed. Friends reach the controller in two steps: the map is
// put into the friends model, then FriendsData is fired. What happens next depends on the
// tutorial: once it is complete an arriving friend replaces the generated opponent, while before
// that the opponent stays unless a friend is chosen by id. The tests read the outcome through
// ITargetData and count TargetChanged.
class TargetControllerTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        // Set before Start so that the first opponent already comes from this list. Two distinct
        // pairs let a test check that the avatar and the name were taken from the same entry.
        assets->FakeTargets.Targets = {{"avatar_a", "Vinnie"}, {"avatar_b", "Rita"}};
        Start();
        // Subscribed after Start, so a change made while starting is not in the count.
        _changes = Hub().Subscribe<Signals::TargetChanged>([this] { ++targetChanges; });
    }

    Platform::Signals::SignalHub& Hub() { return Get<Platform::Signals::SignalHub>(); }
    Controller::ITargetController& Targets() { return Get<Controller::ITargetController>(); }
    Model::ITargetData& Target() { return Get<Model::ITargetData>(); }
    // Step 30 counts as past the tutorial, unlike the steps 12 and 14 that other tests use to stay
    // inside it.
    void CompleteTutorial() { Get<Controller::TutorialController>().SetStep(30); }

    // The same document goes into Data and, wrapped as target data, into UpdatedData, so both
    // views of the friend agree. Coins is a parameter because the tests tell friends, and an old
    // copy from a new one, by that value.
    static FriendData Friend(const std::string& id, const std::string& name, int64_t coins) {
        Controller::Facebook::FriendListEntry entry{name, id, {}};
        Model::FriendPublicState document;
        document.Coins = coins;
        document.Level = 2;
        document.Shields = 1;
        document.Stars = 57;
        document.States[0] = {4, true};
        FriendData data;
        data.Data = document;
        data.FacebookData = entry;
        data.UpdatedData = std::make_shared<Model::FriendTargetData>(entry, document);
        return data;
    }

    // Friends "A", "B", "C" in this insertion order; FriendsData fired as the backend would.
    void ArriveFriends(std::vector<std::string> ids = {"A", "B", "C"}) {
        FriendMap friends;
        // The first character's code sets the coins: A is 65 and gives 65000, B is 66 and gives
        // 66000.
        for (const auto& id : ids) friends.InsertOrReplace(id, Friend(id, id + " Person", 1000 * id[0]));
        // The map has to be in the model before the signal, which carries no data itself.
        Get<Model::Api::IFriendsData>().SetFriends(std::move(friends));
        Hub().Fire<Signals::Backend::FriendsData>();
    }

    int targetChanges = 0;

private:
    Platform::Signals::Connection _changes;
};

TEST_F(TargetControllerTest, StartsWithAGeneratedOpponent) {
    EXPECT_TRUE(Target().IsNPC());
    EXPECT_TRUE(Target().Id().empty());
    EXPECT_TRUE(Target().Name() == "Vinnie" || Target().Name() == "Rita");
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "SetNPC"), 1);
}

TEST_F(TargetControllerTest, GeneratedOpponentsStayInTheirRanges) {
    std::set<std::string> names;
    // Many draws, so that both names turn up and a value outside its range has a chance to show.
    for (int n = 0; n < 300; ++n) {
        Targets().NextTarget();
        const auto& target = Target();
        names.insert(target.Name());
        EXPECT_TRUE(target.IsNPC());
        EXPECT_EQ(target.Stars(), 10000);
        EXPECT_GE(target.Shields(), 0);
        EXPECT_LE(target.Shields(), 2);
        EXPECT_GE(target.Coins(), 5000);
        EXPECT_LE(target.Coins(), 999999);
        EXPECT_GE(target.Level(), 0);
        // The upper bound is exclusive, since levels count from 0; the bounds for shields and
        // coins are inclusive.
        EXPECT_LT(target.Level(), assets->TerritoryLevelDB.Count());
        EXPECT_FALSE(target.ProfilePicture());
        EXPECT_EQ(target.AvatarName(), target.Name() == "Vinnie" ? "avatar_a" : "avatar_b");
        // Asserted rather than expected, because the loop below dereferences it.
        ASSERT_TRUE(target.Characters());
        for (const auto& state : target.Characters()->States()) {
            EXPECT_GE(state.Level, 1);
            EXPECT_LE(state.Level, 4);
        }
    }
    EXPECT_EQ(names, (std::set<std::string>{"Vinnie", "Rita"}));
    // Each NextTarget announces exactly one change, even when the same name is drawn twice in a
    // row.
    EXPECT_EQ(targetChanges, 300);
}

TEST_F(TargetControllerTest, DuringTheTutorialFriendsAreNeverTargets) {
    Get<Controller::TutorialController>().SetStep(12);
    ArriveFriends();
    EXPECT_TRUE(Target().IsNPC());
    // Friends are in the map by now, but advancing still generates an opponent.
    Targets().NextTarget();
    EXPECT_TRUE(Target().IsNPC());
    Targets().SetFriendTarget("B");
    EXPECT_FALSE(Target().IsNPC()) << "an explicit choice (revenge, the target list) is honoured";
    // The fetch on the way to the friend's scene (FriendsData again) keeps the chosen friend.
    Hub().Fire<Signals::Backend::FriendsData>();
    EXPECT_EQ(Target().Id(), "B");
    EXPECT_EQ(Target().Coins(), 66000);
    EXPECT_FALSE(Target().IsNPC());
}

TEST_F(TargetControllerTest, TheEndOfTheTutorialMakesTheFirstFriendTheTarget) {
    Get<Controller::TutorialController>().SetStep(14);
    ArriveFriends();
    ASSERT_TRUE(Target().IsNPC());
    // Taken after the friends arrived, so the difference of one belongs to the end of the tutorial
    // alone.
    const int before = targetChanges;
    // No FriendsData follows: the step change by itself makes the controller pick from the friends
    // already in the model.
    CompleteTutorial();
    EXPECT_EQ(Target().Id(), "A");
    EXPECT_FALSE(Target().IsNPC());
    EXPECT_EQ(targetChanges, before + 1);
}

TEST_F(TargetControllerTest, FriendsCycleInMapOrder) {
    CompleteTutorial();
    ArriveFriends();
    EXPECT_EQ(Target().Id(), "A");
    EXPECT_FALSE(Target().IsNPC());
    EXPECT_EQ(Target().Name(), "A") << "the first name of the Facebook entry";
    EXPECT_EQ(Target().Coins(), 65000);
    EXPECT_EQ(Target().Level(), 2);
    EXPECT_EQ(Target().Stars(), 57);
    const auto& friendData = *Get<Model::Api::IFriendsData>().Friends()->Find("A");
    // Compares the pointers, so equal but separate character objects would fail.
    EXPECT_EQ(Target().Characters(), friendData.UpdatedData->Characters()) << "shared, not copied";

    std::vector<std::string> order;
    // Four steps over three friends, starting at A, go past the end of the map and show the wrap
    // from C back to A.
    for (int n = 0; n < 4; ++n) {
        Targets().NextTarget();
        order.push_back(Target().Id());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "A", "B"}));
}

TEST_F(TargetControllerTest, NextTargetFromAnOpponentOrAnUnknownIdIsTheFirstFriend) {
    CompleteTutorial();
    ArriveFriends({"A", "B", "C"});
    Targets().SetFriendTarget("gone");  // not among the friends: a generated opponent
    EXPECT_TRUE(Target().IsNPC());
    EXPECT_TRUE(Target().Id().empty());
    Targets().NextTarget();
    EXPECT_EQ(Target().Id(), "A");

    // The new map lacks the current target A. The controller falls back to a generated opponent
    // instead of moving straight to C.
    ArriveFriends({"C"});
    EXPECT_TRUE(Target().IsNPC()) << "the friend was dropped from the map";
    // The first call goes from the opponent to C; the second wraps from C to C, the map's only
    // entry.
    Targets().NextTarget();
    Targets().NextTarget();
    EXPECT_EQ(Target().Id(), "C") << "one friend keeps being chosen";
}

TEST_F(TargetControllerTest, FriendTargetWithoutFriendsDataBecomesAnOpponent) {
    CompleteTutorial();
    // The tutorial is over, so the missing friends' data is what forces the generated opponent
    // here.
    Targets().SetFriendTarget("A");
    EXPECT_TRUE(Target().IsNPC());
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning,
                        "SetFriendTarget(A) before the friends' data arrived; a generated target is used"),
              1);
}

TEST_F(TargetControllerTest, RefreshRunsTheCallbackAfterTheFriendWasCopiedAgain) {
    std::vector<std::string> seen;
    // With a generated opponent there is no friend to copy, and the callback has run by the time
    // RefreshTarget returns.
    Targets().RefreshTarget([&] { seen.push_back("npc callback"); });
    EXPECT_EQ(seen, std::vector<std::string>{"npc callback"});
    Targets().RefreshTarget({});  // no callback: nothing to call

    CompleteTutorial();
    ArriveFriends();
    // The backend would replace the friend's entry before FriendsData; so does this test.
    Get<Model::Api::IFriendsData>().MutableFriends()->InsertOrReplace("A", Friend("A", "A Person", 123));
    // The target was copied with 65000 coins when the friends arrived. Reading 123 inside the
    // callback shows that the copy was renewed first, not after it.
    Targets().RefreshTarget([&] { seen.push_back("coins " + std::to_string(Target().Coins())); });
    EXPECT_EQ(seen.back(), "coins 123");
}

TEST_F(TargetControllerTest, OpponentIsNotKeptOverARestart) {
    const std::string before = Target().Name();
    Restart();
    EXPECT_TRUE(Get<Model::ITargetData>().IsNPC());
    EXPECT_FALSE(Get<Model::ITargetData>().Name().empty());
    // The log spans both starts, so one SetNPC from each makes two.
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "SetNPC"), 2) << "a fresh opponent is made at every start";
    EXPECT_EQ(store.Get("target_npc"), R"({"v":true})");
}

}  // namespace
