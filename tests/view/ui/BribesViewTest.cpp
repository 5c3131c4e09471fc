// The bribe lists: what each friend's line offers from the pending bribes and the send cooldown,
// what a tap does, and when the pending bribes are asked for.
#include "view/ui/BribesView.h"

#include "controller/IBribeController.h"
#include "model/Bribes.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "signals/BribesExchanged.h"
#include "signals/facebook/FacebookLogin.h"
#include "support/FixedTime.h"
#include "support/StubFacebook.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Vorn::View::UI {
namespace {

using Model::BribeActionData;
using Model::BribeModeInteraction;
using Model::GameResources;
using Platform::Engine::GameObject;

// In seconds, the unit shared by the test clock, the times of sent bribes and the cooldown below.
constexpr double Now = 1'700'000'000;
constexpr double Cooldown = 3600;

using Testing::FixedTime;

// The pending bribes the test puts in `incoming`; a fetch answers when the test says so.
class PendingBribes final : public Controller::IBribeController {
public:
    const IncomingBribesMap& IncomingBribes() const override { return incoming; }
    // Keeps the callback instead of running it, so a test can count open requests through the size
    // of `pending` and choose when, or how late, the answer comes.
    void FetchIncomingBribes(std::function<void()> callback) override { pending.push_back(std::move(callback)); }
    void ShareBribePost(const BribeActionData& data) override { sent.push_back(data); }
    // The overload for several friends records nothing; a tap on a line is checked through the one
    // above.
    void ShareBribePost(const std::vector<std::string>&, const Model::ResourcePayout&) override {}
    void CollectBribesFromFriend(const BribeActionData& data) override { collected.push_back(data); }

    void Answer() {
        // The callbacks are moved out before they run. One that fetches again then adds to an
        // empty `pending` instead of growing the vector being looped over, and its request waits
        // for the next Answer().
        auto callbacks = std::move(pending);
        pending.clear();
        for (auto& callback : callbacks) callback();
    }
    void Add(const std::string& from, const std::string& id, GameResources resource, int32_t amount) {
        Controller::AppRequestResult request;
        request.id = id;
        // Repeated calls for one sender append to the same entry, which is how alice comes to have
        // three requests waiting under one friend.
        incoming[from].push_back({request, {resource, amount}});
    }

    IncomingBribesMap incoming;
    std::vector<std::function<void()>> pending;
    std::vector<BribeActionData> sent;
    std::vector<BribeActionData> collected;
};

// Wires a list to a stub Facebook, the hand-answered bribes above and a fixed clock. A list asks
// for the pending bribes and builds its lines when the answer comes, so a test that triggers a
// refresh has to call bribes.Answer() before it reads them.
class BribesViewTest : public Testing::StoreFixture {
protected:
    BribesViewTest() {
        hub.Declare<Signals::Facebook::FacebookLogin>(Platform::Signals::Subscribers::Optional);
        hub.Declare<Signals::BribesExchanged>(Platform::Signals::Subscribers::Optional);
        facebook.friends = {Testing::StubFacebook::Friend("alice", "Alice Anders"),
                            Testing::StubFacebook::Friend("bob", "Bob Brown"),
                            Testing::StubFacebook::Friend("carol", "Carol")};
        // alice sent 5 and 10 energy and 500 coins; the player bribed alice with energy and carol
        // with coins ten seconds ago, and never bribed bob.
        bribes.Add("alice", "r1", GameResources::Energy, 5);
        bribes.Add("alice", "r2", GameResources::Energy, 10);
        bribes.Add("alice", "r3", GameResources::Coin, 500);
        // After the id come the time of the last coin bribe and that of the last energy bribe,
        // with 0 for never. Swapping the two would swap what alice and carol are offered in the
        // energy and coin lists.
        sentModel.SetLastBribeToUser({{"alice", 0, Now - 10}, {"carol", Now - 10, 0}});
    }

    BribesView& Make(BribesViewMode mode) {
        auto& scene = engine.Scenes().ActiveScene();
        // Hidden until wired, as in a scene being built: Init shows the list, which then asks.
        auto& root = scene.CreateObject("List");
        root.SetActive(false);
        auto& view = root.AddComponent<BribesView>();
        view._mode = mode;
        view._bribeSendCooldownInSec = Cooldown;
        auto& content = scene.CreateObject("Content", &root);
        content.AddComponent<Platform::Engine::VerticalLayoutGroup>();
        view._contentLocation = &content;
        // The builder makes one line with the parts BribesEntry needs. The button and its label
        // sit on the same object.
        view._entryTemplate = &scene.Instantiate(
            [&scene](GameObject& line) {
                line.Transform().SetSizeDelta({300.0f, 40.0f});
                auto& entry = line.AddComponent<BribesEntry>();
                entry._fbUserNameText = &scene.CreateObject("Name", &line).AddComponent<Platform::Engine::Text>();
                entry._descriptionText = &scene.CreateObject("Description", &line).AddComponent<Platform::Engine::Text>();
                auto& button = scene.CreateObject("Button", &line);
                entry._revengeButton = &button.AddComponent<Platform::Engine::Button>();
                entry._buttonText = &button.AddComponent<Platform::Engine::Text>();
            },
            &root);
        // The template is itself a child of the list, so it is switched off to keep it from
        // showing as a line.
        view._entryTemplate->SetActive(false);
        auto& fb = scene.CreateObject("FacebookButton", &root);
        view._inviteButton = &fb.AddComponent<Platform::Engine::Button>();
        view._inviteButtonText = &fb.AddComponent<Platform::Engine::Text>();
        view.Init(hub, facebook, bribes, sentModel, time);
        // Answers the request made while Init showed the list, so the caller gets a filled view
        // and an empty `pending`. Logged out there is no request, and this does nothing.
        bribes.Answer();
        return view;
    }

    // Each line as "first name | description | payout | button text", "(disabled)" when it is.
    static std::vector<std::string> Lines(const BribesView& view) {
        std::vector<std::string> lines;
        for (const BribesEntry* entry : view.Entries()) {
            // The payout comes from the action a tap would carry out and the other parts from the
            // texts on screen, so a line checks both together.
            const auto& data = entry->CurrentAction;
            std::string line = entry->_fbUserNameText->GetText() + " | " + entry->_descriptionText->GetText() + " | " +
                               data.Payout.ToString() + " | " + entry->_buttonText->GetText();
            lines.push_back(line + (entry->_revengeButton->Interactable() ? "" : " (disabled)"));
        }
        return lines;
    }

    Platform::LogCapture log;
    Platform::Engine::HeadlessBackend backend{540, 960};
    Platform::Engine::Engine engine{backend};
    Platform::Signals::SignalHub hub;
    Testing::StubFacebook facebook;
    PendingBribes bribes;
    Model::Bribes sentModel;
    FixedTime time{Now};
};

TEST_F(BribesViewTest, EachListOffersWhatWaitsOfItsResourceAndWhatTheCooldownAllows) {
    BribesView& energy = Make(BribesViewMode::Energy);
    EXPECT_EQ(energy._inviteButtonText->GetText(), energy._inviteText);
    // Alice's 5 and 10 energy add up to 15, but she was sent energy ten seconds ago, so her line
    // can only collect. Bob was never bribed and carol only with coins, so both can be sent
    // energy.
    ASSERT_EQ(Lines(energy), (std::vector<std::string>{"Alice | Bribe for energy! | 15 Energy | Collect",
                                                       "Bob | Bribe for energy! | 0 Energy | Send",
                                                       "Carol | Bribe for energy! | 0 Energy | Send"}));
    // r3 carries coins and must stay out of the energy line; otherwise collecting energy would use
    // up the coin request too.
    EXPECT_EQ(energy.DataList()[0].RequestIDs, (std::vector<std::string>{"r1", "r2"}));

    BribesView& coins = Make(BribesViewMode::Coins);
    EXPECT_EQ(coins.Resource(), GameResources::Coin);
    // The same friends seen through coins: alice has 500 waiting and was never sent coins, so both
    // actions are open. Carol has nothing waiting and is still in the cooldown, which leaves no
    // action and disables her button.
    EXPECT_EQ(Lines(coins), (std::vector<std::string>{"Alice | Bribe for coins! | 500 Coin | Collect and Send",
                                                      "Bob | Bribe for coins! | 0 Coin | Send",
                                                      "Carol | Bribe for coins! | 0 Coin | Already bribed (disabled)"}));

    // Once the cooldown has passed alice can be bribed again; at its very end not yet.
    time.now = Now - 10 + Cooldown;
    energy.Refresh();
    bribes.Answer();
    EXPECT_EQ(Lines(energy)[0], "Alice | Bribe for energy! | 15 Energy | Collect");
    // Exactly 3600 seconds after the bribe the friend is still blocked; one millisecond more opens
    // sending. The limit itself therefore counts as part of the cooldown.
    time.now += 0.001;
    energy.Refresh();
    bribes.Answer();
    EXPECT_EQ(Lines(energy)[0], "Alice | Bribe for energy! | 15 Energy | Collect and Send");
}

TEST_F(BribesViewTest, ATapSendsAndCollectsWhatTheLineOffersThenAsksAgain) {
    BribesView& coins = Make(BribesViewMode::Coins);
    // Entries follow the order of the friends list, so 0 is alice and 1 is bob.
    coins.Entries()[0]->OnButtonClicked();  // alice: collect and send
    ASSERT_EQ(bribes.sent.size(), 1u);
    EXPECT_EQ(bribes.sent[0].Friend->id, "alice");
    ASSERT_EQ(bribes.collected.size(), 1u);
    EXPECT_EQ(bribes.collected[0].Payout, (Model::ResourcePayout{GameResources::Coin, 500}));
    // Only the coin request is handed over for collecting; r1 and r2 stay for the energy list.
    EXPECT_EQ(bribes.collected[0].RequestIDs, std::vector<std::string>{"r3"});
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "Open bribe dialogue for Alice Anders"), 1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "Trying to collect bribes from Alice Anders | 500 Coin"), 1);
    // The first request was answered in Make, so the one waiting here comes from the tap.
    EXPECT_EQ(bribes.pending.size(), 1u) << "the list asks for the pending bribes again";

    coins.Entries()[1]->OnButtonClicked();  // bob: send only
    EXPECT_EQ(bribes.sent.size(), 2u);
    // Bob has nothing waiting, so his tap adds a send and leaves the collected count at alice's 1.
    EXPECT_EQ(bribes.collected.size(), 1u);
}

TEST_F(BribesViewTest, TheListAsksWhenShownWhenBribesWereExchangedAndNotWhileHidden) {
    BribesView& energy = Make(BribesViewMode::Energy);
    // Nothing is pending after Make, so this exchange accounts for the whole count of 1.
    hub.Fire(Signals::BribesExchanged{std::vector<std::string>{"bob"}});
    EXPECT_EQ(bribes.pending.size(), 1u);
    bribes.Answer();
    energy.GetGameObject().SetActive(false);
    // A hidden list must not fetch; it catches up when it is shown again below.
    hub.Fire(Signals::BribesExchanged{});
    EXPECT_TRUE(bribes.pending.empty());
    energy.GetGameObject().SetActive(true);
    EXPECT_EQ(bribes.pending.size(), 1u);

    // An answer after the list is gone reaches nothing.
    energy.GetGameObject().Destroy();
    // Lets the destruction finish while the request from the last showing is still open. The
    // Answer() that follows then runs a callback whose view is gone, and it must not touch it.
    engine.RunFrame(0.1);
    bribes.Answer();
}

TEST_F(BribesViewTest, LoggedOutNothingIsAskedAndTheButtonOffersTheLogin) {
    // Has to be set before Make, since Init already shows the list and would ask at once.
    facebook.loggedIn = false;
    BribesView& energy = Make(BribesViewMode::Energy);
    EXPECT_TRUE(bribes.pending.empty());
    EXPECT_TRUE(energy.Entries().empty());
    EXPECT_EQ(energy.ButtonAction(), BribesView::FacebookButtonAction::Login);
    EXPECT_EQ(energy._inviteButtonText->GetText(), energy._loginText);
}

TEST_F(BribesViewTest, SetModeChangesTheTextsAndKeepsTheResource) {
    BribesView& energy = Make(BribesViewMode::Energy);
    // The mode decides the wording, but the resource stays as it was at Init. Alice's line
    // therefore speaks of coins while it still sums 15 energy, and it offers Collect alone because
    // the energy cooldown applies; a real coin list would offer Collect and Send.
    energy.SetMode(BribesViewMode::Coins);
    bribes.Answer();
    EXPECT_EQ(energy.Resource(), GameResources::Energy);
    EXPECT_EQ(Lines(energy)[0], "Alice | Bribe for coins! | 15 Energy | Collect");
}

}  // namespace
}  // namespace Vorn::View::UI
