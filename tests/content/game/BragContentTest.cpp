/*
 * Forces each brag banner of the Game scene into view, taps its brag button and checks the post
 * that reaches the in-memory social graph. The fixture's constructor starts the game on a
 * temporary data folder and logs user 5001 in, so a test only has to supply the invite link
 * through InviteLinkController. A brag then ends as an entry in graph->Posts() and, in the first
 * test, as a picture file read back from that folder. Spins are given their combination before
 * SPIN is tapped, which decides the banner that follows.
 */
#include "content/TerritoryScenesFixture.h"

#include "controller/InviteLinkController.h"
#include "controller/facebook/IFacebook.h"
#include "game/CombinationFeedbackFlow.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/facebook/FacebookSdk.h"
#include "platform/services/facebook/MemorySocialGraph.h"
#include "platform/store/TempFolder.h"
#include "view/slot_machine/PaylineCombinationEventHandler.h"
#include "view/ui/SpinButton.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;
using Tables::ComboCategories;
using Tables::ComboValues;

constexpr const char* Link = "https://vorn.example/invite/gang42";

// The brag buttons of the Game scene's feedback, tapped by a player logged in to Facebook.
class BragContentTest : public Testing::TerritoryScenesFixture {
protected:
    // dataFolder is set before Start so that the game writes below the temporary folder, where the
    // first test looks for Backgrounds.jpg.
    BragContentTest() {
        dataFolder = folder.Path().string();
        Start("Game");
        graph = runtime->Devices().OfflineGraph;
        // A constructor cannot use the ASSERT macros, so a lack of the graph is recorded here and
        // graph stays null; both tests assert it before anything else.
        if (!graph) {
            ADD_FAILURE() << "no social graph in memory";
            return;
        }
        graph->AddUser({"5001", "Vic Vega", true});
        // The login's user must be chosen before Login(); the same id comes back as the From of
        // each post.
        runtime->Devices().Facebook.Outcomes().LoginUserId = "5001";
        App<Controller::Facebook::IFacebook>().Login();
        Frames(10);
    }

    // Checks before each frame and once more after the last, so a condition that already holds
    // costs no frame.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds / Frame); ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
    GameObject& BragButton(const char* banner) { return *Find(banner).FindChild("BragButton"); }
    // Spins onto a three-of-a-kind and waits for its banner.
    void SpinOnto(ComboCategories category) {
        Component<View::SlotMachine::PaylineCombinationEventHandler>().QueueCombination(category, ComboValues::Three, false);
        Tap(Component<View::UI::SpinButton>().GetGameObject());
        ASSERT_TRUE(RunUntil([&] { return Find("ComboBanner").ActiveInHierarchy(); }));
    }

    Testing::TempFolder folder;
    Platform::Services::MemorySocialGraph* graph = nullptr;
};

TEST_F(BragContentTest, EachBragSharesTheInviteLinkWithItsTitleAndCapturesThePicture) {
    ASSERT_TRUE(graph);
    ASSERT_TRUE(App<Controller::Facebook::IFacebook>().IsLoggedIn());
    App<Controller::InviteLinkController>().LinkGenerated(Link);

    struct Case {
        const char* title;
        std::function<void()> brag;
    };
    // The frenzy and territory-complete banners shown as their flows show them (the territory's
    // with its stage); the attack's last,
    // as it leaves for the Attack scene.
    const Case cases[] = {
        {"Finished Frenzy",
         [&] {
             // The ASSERT leaves only this lambda, not the test; a failed click also shows in the
             // loop as a post too few.
             Find("FrenzyBanner").SetActive(true);
             ASSERT_TRUE(BragButton("FrenzyBanner").GetComponent<Platform::Engine::Button>()->Click());
         }},
        {"Upgraded Gang",
         [&] {
             // An object is active in the scene only if all its ancestors are, so the stage above
             // the banner is switched on up to the root.
             for (GameObject* o = &Find("LevelUpBanner"); o; o = o->Parent()) o->SetActive(true);
             ASSERT_TRUE(BragButton("LevelUpBanner").GetComponent<Platform::Engine::Button>()->Click());
         }},
        {"Executed Gang Attack",
         [&] {
             SpinOnto(ComboCategories::Attack);
             Tap(BragButton("ComboBanner"));
         }},
    };
    size_t posts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Without this the picture of the case before could pass for the one of this brag.
        std::filesystem::remove(folder.Path() / "Backgrounds.jpg");
        c.brag();
        Frames(5);
        // Exactly one new post per brag: the expected sizes are 1, 2 and 3.
        ASSERT_EQ(graph->Posts().size(), ++posts);
        EXPECT_EQ(graph->Posts().back().Url, Link);
        EXPECT_EQ(graph->Posts().back().Title, c.title);
        EXPECT_EQ(graph->Posts().back().From, "5001");
        const std::string picture = Testing::TempFolder::Read(folder.Path() / "Backgrounds.jpg");
        ASSERT_GE(picture.size(), 2u);
        // JPEG data starts with the byte 0xFF; where char is signed it would read as -1 without
        // the cast.
        EXPECT_EQ(static_cast<unsigned char>(picture[0]), 0xFF) << "a JPEG";
        EXPECT_FALSE(Find("BragPicture").ActiveSelf()) << "shown only while captured";
    }
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "bragged attack: true"), 1);
}

TEST_F(BragContentTest, TheComboBragShowsOnlyForAnAttackOrARaidAndNeedsTheLink) {
    ASSERT_TRUE(graph);
    App<Controller::InviteLinkController>().LinkGenerated("");  // none yet
    SpinOnto(ComboCategories::Coin);
    EXPECT_FALSE(BragButton("ComboBanner").ActiveSelf());
    // SpinOnto returns as soon as ComboBanner is active, so the coin's feedback has to end first
    // or the next call would be satisfied by the old banner.
    ASSERT_TRUE(RunUntil([&] { return !Component<Content::CombinationFeedbackFlow>().IsPlaying(); }));
    Frames(60);

    SpinOnto(ComboCategories::Raid);
    ASSERT_TRUE(BragButton("ComboBanner").ActiveInHierarchy());
    Tap(BragButton("ComboBanner"));
    Frames(5);
    EXPECT_TRUE(graph->Posts().empty());
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "BragView: no invite link to share yet"), 1);

    App<Controller::InviteLinkController>().LinkGenerated(Link);
    // The raid's banner is still up, so the second tap needs no new spin and differs from the
    // first only in the link.
    Tap(BragButton("ComboBanner"));
    Frames(5);
    ASSERT_EQ(graph->Posts().size(), 1u);
    EXPECT_EQ(graph->Posts()[0].Title, "Executed Gang Raid");
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Info, "bragged attack"), 0) << "only the attack is followed up";
}

}  // namespace
