// The news, revenge, steal-spin and leaderboard views over the real app-wide models and
// controllers, with Facebook and the target controller set by hand.
#include "controller/CharacterUpgradeInfo.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/ISceneTransitionHandler.h"
#include "controller/ITargetController.h"
#include "controller/RevengeController.h"
#include "controller/StealSpinController.h"
#include "controller/ViewFriendController.h"
#include "model/FriendTargetData.h"
#include "model/IEnergy.h"
#include "model/IHostilePlayerInteractions.h"
#include "model/Revenge.h"
#include "model/StealSpinModel.h"
#include "model/ViewFriendId.h"
#include "model/api/IFriendsData.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryUpdate.h"
#include "signals/backend/FriendsData.h"
#include "support/StubFacebook.h"
#include "tables/ComboCategories.h"
#include "view/RevengeView.h"
#include "view/flow_graph/signals/RevengeAmountChanged.h"
#include "view/flow_graph/signals/RevengeExecuteAction.h"
#include "view/territory/TerritoryViewFixture.h"
#include "view/ui/Leaderboard.h"
#include "view/ui/LeaderboardEntry.h"
#include "view/ui/NewsView.h"
#include "view/ui/RevengeMenuView.h"
#include "view/ui/StealSpinView.h"
#include "vocabulary/ITime.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Vorn::View::UI {
namespace {

using Platform::Engine::Button;
using Platform::Engine::GameObject;
using Platform::Engine::Text;

// Stands in for the target controller and notes the chosen friend ids in order, so a test can tell
// whether a revenge got as far as aiming.
class RecordingTargets final : public Controller::ITargetController {
public:
    void NextTarget() override {}
    void RefreshTarget(std::function<void()> callback) override {
        // Answers at once, so nothing that waits for a refreshed target stays open.
        if (callback) callback();
    }
    void SetFriendTarget(const std::string& id) override { chosen.push_back(id); }
    std::vector<std::string> chosen;
};

// Reports no running transition and accepts each switch, so opening a friend is not turned down
// for reasons outside the test.
class RecordingScenes final : public Controller::ISceneTransitionHandler {
public:
    bool IsInTransition() const override { return false; }
    bool SwitchToScene(Controller::Scenes scene, bool, bool) override {
        switches.push_back(scene);
        return true;
    }
    std::vector<Controller::Scenes> switches;
};

// Gives the leaderboard the player's own star count through GetUpgradeCount; the other calls are
// empty answers. The starting 55 lies between the friends' 30 and 80, which puts the player in the
// middle of the ranking.
class FixedStars final : public Controller::ICharacterUpgrade {
public:
    Model::CharacterState GetState(int32_t) const override { return {}; }
    int32_t GetUpgradeCount() const override { return stars; }
    Controller::CharacterUpgradeInfo GetUpgradeInfo(int32_t) const override { return {}; }
    bool IsCurrentLevelComplete() const override { return false; }
    void UpgradeOrHeal(int32_t) override {}
    void Damage(int32_t) override {}
    void NextLevel() override {}
    void Reset() override {}
    int32_t stars = 55;
};

// The views are built by hand but run over the app's own models and controllers. The usual path is
// to record attacks or friends in the models, build the list, call Init, and then read the texts
// and buttons of its entries.
class EventScreenViewsTest : public Testing::TerritoryViewFixture {
protected:
    void SetUp() override {
        TerritoryViewFixture::SetUp();
        // The order counts: FriendsInMap and the steal-spin test pick these friends by index, with
        // "a" at 0 and "b" at 1.
        facebook.friends = {Testing::StubFacebook::Friend("a", "Ann Archer"), Testing::StubFacebook::Friend("b", "Bob Baker")};
    }

    // A list screen as the Game scene builds one: a row template with the named texts and a button.
    template <typename View>
    View& MakeList(const char* name, void (*row)(GameObject&)) {
        // Inside this template, View is the type parameter and hides the namespace of the same
        // name. The view comes back without Init having been called, so a caller can still set
        // signals on it first.
        GameObject& root = Scene().CreateObject(name);
        auto& view = root.template AddComponent<View>();
        view._contentLocation = &Scene().CreateObject("Rows", &root);
        // The row function builds the parts once, on the template; the rows of the list are made
        // from it.
        view._entryTemplate = &Scene().Instantiate(row, &root);
        // Keeps the template from showing as a row of its own.
        view._entryTemplate->SetActive(false);
        return view;
    }
    template <typename Entry>
    static Entry& Texts(GameObject& line) {
        // Works for any entry type that has these three text fields; the row functions below add
        // the button where their entry needs one.
        auto& entry = line.AddComponent<Entry>();
        entry._fbUserNameText = &Child(line, "Name").AddComponent<Text>();
        entry._descriptionText = &Child(line, "Description").AddComponent<Text>();
        entry._timeSinceText = &Child(line, "Time").AddComponent<Text>();
        return entry;
    }
    static GameObject& Child(GameObject& parent, const char* name) {
        // Uses the parent's own scene, because a static function cannot reach the fixture's
        // Scene().
        return parent.GetScene().CreateObject(name, &parent);
    }
    static void NewsRow(GameObject& line) { Texts<NewsEntry>(line); }
    static void RevengeRow(GameObject& line) {
        auto& entry = Texts<RevengeEntry>(line);
        GameObject& button = Child(line, "Button");
        entry._revengeButton = &button.AddComponent<Button>();
        // The label is on the button's object, not on a child of it.
        entry._revengeText = &button.AddComponent<Text>();
    }
    static void StealRow(GameObject& line) {
        auto& entry = Texts<StealSpinEntry>(line);
        GameObject& button = Child(line, "Button");
        entry._button = &button.AddComponent<Button>();
        entry._buttonText = &button.AddComponent<Text>();
    }

    std::vector<std::string> Descriptions(const auto& entries) {
        std::vector<std::string> texts;
        // Keeps the order of the entries, so comparing the result also checks how the list is
        // sorted.
        for (const auto* entry : entries) texts.push_back(entry->_descriptionText->GetText());
        return texts;
    }
    // Friend "a" and "b" in the friends map, with their stars.
    void FriendsInMap(int32_t starsA, int32_t starsB) {
        Model::Api::FriendMap map;
        for (auto [id, stars] : std::vector<std::pair<std::string, int32_t>>{{"a", starsA}, {"b", starsB}}) {
            Model::Api::FriendData data;
            // Any id other than "a" gets the second friend's Facebook data, so a third id would
            // need its own case here.
            data.FacebookData = id == "a" ? facebook.friends[0] : facebook.friends[1];
            data.Data.Stars = stars;
            // Built from the two parts above, so the stars must be set before this line, and it
            // must come before `data` is moved into the map.
            data.UpdatedData = std::make_shared<Model::FriendTargetData>(data.FacebookData, data.Data);
            map.InsertOrReplace(id, std::move(data));
        }
        Get<Model::Api::IFriendsData>().SetFriends(std::move(map));
    }
    void Attacked(const std::string& id, int64_t time, Model::InteractionMode mode, int64_t payout = 0) {
        // `time` is in Unix milliseconds. The payout matters for raids, whose news line names the
        // stolen coins; attacks leave it at 0.
        Get<Model::IHostilePlayerInteractions>().AddAttackOrRaid({0, payout, mode, false}, id, time);
    }
    // Attacks and friends have to be in the models before this call if the list is to show them
    // from the start.
    RevengeMenuView& Revenges() {
        auto& view = MakeList<RevengeMenuView>("Revenge", &RevengeRow);
        // The signal is defined with its payload type, so the recorder can hand back the
        // RevengeExecuteAction that was sent.
        view._executeActionSignal = &FlowHub().Define(
            "ExecuteRevenge", Platform::FlowGraph::SignalDefinition::Types<View::FlowSignals::RevengeExecuteAction>());
        // Facebook and the targets come from this fixture instead of the app; the rest are the
        // app's own services, so a revenge changes the same models the tests read.
        view.Init(Get<Platform::Signals::SignalHub>(), facebook, Get<Model::Revenge>(), Get<Controller::RevengeController>(),
                  Get<Model::IHostilePlayerInteractions>(), targets, Get<Model::Api::IFriendsData>(),
                  Get<Controller::ITime>());
        return view;
    }

    Testing::StubFacebook facebook;
    RecordingTargets targets;
};

TEST_F(EventScreenViewsTest, NewsListsFriendsActionsOldestFirstAndWarnsOfAStranger) {
    // Inbox times are the messages' Unix milliseconds.
    const int64_t now = StartMilliseconds;
    Attacked("a", now - 90'000, Model::InteractionMode::Raid, 32160);
    // Two hours and 61.5 seconds ago. It is recorded after ann's raid but is older, so bob has to
    // come first in the list.
    Attacked("b", now - 2 * 3'600'000 - 61'500, Model::InteractionMode::Attack);
    // This id is not among the Facebook friends, so it gives a warning and no line.
    Attacked("stranger", now - 3'000, Model::InteractionMode::Attack);
    auto& news = MakeList<NewsView>("News", &NewsRow);
    news.Init(Get<Platform::Signals::SignalHub>(), facebook, Get<Model::IHostilePlayerInteractions>(),
              Get<Controller::ITime>());

    EXPECT_EQ(Descriptions(news.Entries()),
              (std::vector<std::string>{"Bob Baker attacked you", "Ann Archer raided you and stole 32,160 coins!"}));
    EXPECT_EQ(news.Entries()[0]->_fbUserNameText->GetText(), "Bob");
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Friend with ID: stranger was not found in friends list!"), 1);

    // Each line tells how long ago its message came, and the times count on while it shows.
    auto times = [&] {
        return std::vector<std::string>{news.Entries()[0]->_timeSinceText->GetText(),
                                        news.Entries()[1]->_timeSinceText->GetText()};
    };
    // Parts of a second are cut off, not rounded: 7261.5 seconds show as 02:01:01.
    EXPECT_EQ(times(), (std::vector<std::string>{"02:01:01", "00:01:30"}));
    clock.AdvanceSeconds(75);
    // Moving the clock changes no text by itself; the entries rewrite their times when a frame
    // runs. With 75 seconds more, 7336.5 gives 02:02:16 and 165 gives 00:02:45.
    Frames(1);
    EXPECT_EQ(times(), (std::vector<std::string>{"02:02:16", "00:02:45"}));
    // A message from a clock ahead of ours is no older than now.
    Attacked("a", StartMilliseconds + 3'600'000, Model::InteractionMode::Attack);
    news.Refresh();
    // The message is stamped an hour after the start and the clock has moved on 75 seconds, so it
    // lies 3525 seconds ahead. The age stops at zero instead of going negative, and as the newest
    // message it is last.
    EXPECT_EQ(news.Entries().back()->_timeSinceText->GetText(), "00:00:00");
}

TEST_F(EventScreenViewsTest, RevengeButtonsFollowThePointsAndTheOpenRevenges) {
    Attacked("a", StartMilliseconds - 50'000, Model::InteractionMode::Attack);
    Attacked("b", StartMilliseconds - 30'000, Model::InteractionMode::Raid, 10);
    // A second raid by the same friend adds no second entry: it raises bob's count to 2 and moves
    // his last attack to 20 seconds ago.
    Attacked("b", StartMilliseconds - 20'000, Model::InteractionMode::Raid, 10);
    // `records` is a copy, so the changed flag has to be written back with SetRevenges. Index 1 is
    // bob, whose first attack came after ann's.
    auto records = Get<Model::IHostilePlayerInteractions>().Revenges();
    records[1].CanTakeRevenge = false;  // b: revenge already taken
    Get<Model::IHostilePlayerInteractions>().SetRevenges(records);
    auto& view = Revenges();
    ASSERT_EQ(view.Entries().size(), 2u);
    EXPECT_EQ(Descriptions(view.Entries()),
              (std::vector<std::string>{"Ann attacked you 1 time!", "Bob attacked you 2 times!"}));
    // The time since each friend's last attack, counting on.
    EXPECT_EQ(view.Entries()[0]->_timeSinceText->GetText(), "00:00:50");
    // Counted from bob's later raid at 20 seconds, not from the first at 30.
    EXPECT_EQ(view.Entries()[1]->_timeSinceText->GetText(), "00:00:20");
    clock.AdvanceSeconds(3600);
    Frames(1);
    EXPECT_EQ(view.Entries()[1]->_timeSinceText->GetText(), "01:00:20");

    struct Case {
        int32_t points;
        bool annEnabled;
        std::string annText, bobText;
    };
    // The entries are looked up once, and the loop relies on SetRevenge updating these same
    // objects in place.
    const RevengeEntry& ann = *view.Entries()[0];
    const RevengeEntry& bob = *view.Entries()[1];
    // With points left, each button follows its own friend: ann is open and bob shows that his
    // revenge is taken. At 0 or below, the missing points come first, so bob changes to the
    // disabled text as well.
    for (const Case& c : {Case{3, true, ann._enabledText, bob._hadRevengeText},
                          Case{0, false, ann._disabledText, bob._disabledText},
                          Case{-1, false, ann._disabledText, bob._disabledText}}) {
        SCOPED_TRACE(c.points);
        Get<Controller::RevengeController>().SetRevenge(c.points);
        EXPECT_EQ(ann._revengeButton->Interactable(), c.annEnabled);
        EXPECT_FALSE(bob._revengeButton->Interactable());
        EXPECT_EQ(ann._revengeText->GetText(), c.annText);
        EXPECT_EQ(bob._revengeText->GetText(), c.bobText);
    }
}

TEST_F(EventScreenViewsTest, ARevengeAimsAtTheFriendAsksForAnAttackAndCostsOnePoint) {
    // The friends map must hold "a" for the revenge to go ahead; being a Facebook friend is not
    // enough.
    FriendsInMap(10, 20);
    Attacked("a", 5, Model::InteractionMode::Attack);
    auto& view = Revenges();
    const int32_t before = Get<Model::Revenge>().Amount();
    // Without a point the button would be disabled and the click would prove nothing.
    ASSERT_GT(before, 0);

    // One click runs the whole chain: aim at the friend, raise the flow signal with the attack
    // category, spend a point and close the open revenge.
    view.Entries()[0]->_revengeButton->Click();

    EXPECT_EQ(targets.chosen, std::vector<std::string>{"a"});
    ASSERT_EQ(recorder->Count("ExecuteRevenge"), 1);
    EXPECT_EQ(recorder->Last("ExecuteRevenge")->Payload<View::FlowSignals::RevengeExecuteAction>()->category,
              Tables::ComboCategories::Attack);
    EXPECT_EQ(Get<Model::Revenge>().Amount(), before - 1);
    EXPECT_FALSE(Get<Model::IHostilePlayerInteractions>().Revenges()[0].CanTakeRevenge);
    EXPECT_FALSE(view.Entries()[0]->_revengeButton->Interactable());
    // This needs a point to be left after the click, since at 0 the label would show the disabled
    // text instead.
    EXPECT_EQ(view.Entries()[0]->_revengeText->GetText(), view.Entries()[0]->_hadRevengeText);
}

TEST_F(EventScreenViewsTest, ARevengeOnAFriendOutsideTheFriendsMapOnlyWarns) {
    Attacked("a", 5, Model::InteractionMode::Attack);  // a is a Facebook friend, but the map is empty
    // With an empty map the friend still gets a line with a working button, and the refusal comes
    // with the click.
    Get<Model::Api::IFriendsData>().SetFriends({});
    auto& view = Revenges();
    const int32_t before = Get<Model::Revenge>().Amount();

    view.Entries()[0]->_revengeButton->Click();

    EXPECT_TRUE(targets.chosen.empty());
    EXPECT_EQ(recorder->Count("ExecuteRevenge"), 0);
    // A refused revenge must cost nothing: the point stays and the record remains open for a later
    // try.
    EXPECT_EQ(Get<Model::Revenge>().Amount(), before);
    EXPECT_TRUE(Get<Model::IHostilePlayerInteractions>().Revenges()[0].CanTakeRevenge);
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Warning, "Revenge on a refused"), 1);
}

TEST_F(EventScreenViewsTest, RevengeViewTellsTheFlowsWhenNoPointIsLeft) {
    auto& view = Scene().CreateObject("Points").AddComponent<View::RevengeView>();
    // Defined by its payload type alone; the recorder lists it under the type's name.
    view._revengeAmountChangedSignal = &FlowHub().Define<View::FlowSignals::RevengeAmountChanged>();
    view.Init(Get<Platform::Signals::SignalHub>(), Get<Model::Revenge>(), Get<Controller::RevengeController>());
    Get<Controller::RevengeController>().SetRevenge(0);
    EXPECT_EQ(recorder->Last("RevengeAmountChanged")->Payload<View::FlowSignals::RevengeAmountChanged>()->noneLeft,
              true);
    // Adds to the 0 set above, so the amount becomes 2 and the flows are told that points are left
    // again.
    view.Gain(2);
    EXPECT_EQ(view.RevengeAmount(), 2);
    EXPECT_EQ(recorder->Last("RevengeAmountChanged")->Payload<View::FlowSignals::RevengeAmountChanged>()->noneLeft,
              false);
}

TEST_F(EventScreenViewsTest, AFriendRobbedWithinTheCooldownCannotBeRobbedAgain) {
    auto& model = Get<Model::StealSpinModel>();
    auto& controller = Get<Controller::StealSpinController>();
    // Ann is robbed before the view exists, so its first build must already read the cooldown from
    // the model.
    controller.StealSpins({facebook.friends[0]}, model.SpinsPerSteal());
    auto& view = MakeList<StealSpinView>("StealSpins", &StealRow);
    view.Init(Get<Platform::Signals::SignalHub>(), facebook, model, controller, Get<Controller::ITime>());

    ASSERT_EQ(view.Entries().size(), 2u);
    const StealSpinEntry& ann = *view.Entries()[0];
    StealSpinEntry& bob = *view.Entries()[1];
    EXPECT_EQ(ann._descriptionText->GetText(), "Already stolen!");
    EXPECT_EQ(ann._buttonText->GetText(), "Already robbed!");
    EXPECT_FALSE(ann._button->Interactable());
    EXPECT_EQ(bob._descriptionText->GetText(), "Steal spins from a friend!");
    EXPECT_EQ(bob._buttonText->GetText(), "Steal Spins");
    ASSERT_TRUE(bob._button->Interactable());

    // Read after the robbery of ann, so the difference below is bob's spins alone.
    const int32_t energy = Get<Model::IEnergy>().CurrentEnergy();
    bob._button->Click();
    EXPECT_EQ(Get<Model::IEnergy>().CurrentEnergy(), energy + model.SpinsPerSteal());
    // The row changes in place after the click; `bob` is still the entry taken before it.
    EXPECT_EQ(bob._buttonText->GetText(), "Already robbed!");
    EXPECT_FALSE(bob._button->Interactable());
}

class LeaderboardTest : public EventScreenViewsTest {
protected:
    // The board is built from whatever the models hold at this moment, so a test sets the profile
    // and the friends first, or leaves them out to see the waiting state.
    Leaderboard& Board() {
        GameObject& root = Scene().CreateObject("Leaderboard");
        auto& board = root.AddComponent<Leaderboard>();
        board.ListParent = &Scene().CreateObject("Rows", &root);
        board.EntryTemplate = &Scene().Instantiate(
            [](GameObject& row) {
                auto& entry = row.AddComponent<LeaderboardEntry>();
                entry.Name = &Child(row, "Name").AddComponent<Text>();
                entry.Level = &Child(row, "Level").AddComponent<Text>();
                // The button is on a child of the row, so the tests find it with
                // GetComponentInChildren.
                Child(row, "View").AddComponent<Button>();
            },
            &root);
        board.EntryTemplate->SetActive(false);
        // A real controller over recording parts: opening a friend writes ViewFriendId and asks
        // `scenes` for a switch, and no scene is loaded.
        viewFriend = std::make_unique<Controller::ViewFriendController>(Get<Platform::Signals::SignalHub>(), scenes,
                                                                        Get<Model::ViewFriendId>(), targets);
        board.Init(Get<Platform::Signals::SignalHub>(), Get<Model::Api::IFriendsData>(), *viewFriend, facebook, stars);
        return board;
    }
    std::vector<std::string> Shown(const Leaderboard& board) {
        std::vector<std::string> rows;
        // Reads the row objects themselves, so the order on screen is checked. The template hangs
        // under the board's root and is not among them.
        for (size_t i = 0; i < board.ListParent->ChildCount(); ++i) {
            GameObject& row = board.ListParent->Child(i);
            // After a rebuild the old rows stay children until a frame has run, marked as
            // destroyed; without this they would be listed along with the new ones.
            if (row.IsDestroyed()) continue;
            auto* entry = row.GetComponent<LeaderboardEntry>();
            rows.push_back(entry->Name->GetText() + " " + entry->Level->GetText());
        }
        return rows;
    }

    FixedStars stars;
    RecordingScenes scenes;
    std::unique_ptr<Controller::ViewFriendController> viewFriend;
};

TEST_F(LeaderboardTest, RanksThePlayerAndTheFriendsByStarsAndOpensAFriend) {
    facebook.profile.UserProfile = Testing::StubFacebook::Friend("me", "Mia Player");
    FriendsInMap(30, 80);
    auto& board = Board();
    // Sorted by stars, highest first: 80, then the player's own 55, then 30.
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"Bob 80", "Mia 55", "Ann 30"}));
    ASSERT_EQ(board.Entries().size(), 3u);
    EXPECT_TRUE(board.Entries()[1]->IsMe);
    // The player's own row has a button too, but it must not open a visit to oneself.
    EXPECT_FALSE(board.Entries()[1]->GetGameObject().GetComponentInChildren<Button>()->Interactable());

    // Row 0 is Bob, so his id "b" is stored and one switch to the friend scene is asked for.
    board.Entries()[0]->GetGameObject().GetComponentInChildren<Button>()->Click();
    EXPECT_EQ(Get<Model::ViewFriendId>().FacebookId(), "b");
    EXPECT_EQ(scenes.switches, std::vector<Controller::Scenes>{Controller::Scenes::ViewFriend});

    stars.stars = 90;  // the territory changed: rebuilt, the old rows go
    // The new star count reaches the board through this signal; 90 now beats Bob's 80, so the
    // player moves to the top.
    Get<Platform::Signals::SignalHub>().Fire(Signals::TerritoryUpdate{0, false});
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"Mia 90", "Bob 80", "Ann 30"}));
    // The frame clears the destroyed rows, which leaves the three new ones as the only children.
    Frames(1);
    EXPECT_EQ(board.ListParent->ChildCount(), 3u);
}

TEST_F(LeaderboardTest, WaitsForTheFriendsAndNamesAPlayerWithoutProfile) {
    auto& board = Board();
    EXPECT_TRUE(Shown(board).empty()) << "nothing before the friends' data";
    FriendsInMap(30, 80);
    Get<Platform::Signals::SignalHub>().Fire<Signals::Backend::FriendsData>();
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"Bob 80", "No name user 55", "Ann 30"}));
}

}  // namespace
}  // namespace Vorn::View::UI
