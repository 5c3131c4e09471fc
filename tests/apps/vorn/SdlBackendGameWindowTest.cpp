// The game's first hour in its window, played with real input.
#include "apps/vorn/GameWindowFixture.h"

namespace Vorn::Testing {
namespace {

using Platform::Engine::GameObject;
using SdlBackendGameWindow = GameWindowFixture;

// The same spin button is clicked twice, once while the step holds it back and once after the step
// has moved on, so the step alone accounts for the different outcome.
TEST_F(SdlBackendGameWindow, ANewPlayerIsHeldToTheTutorialsWidget) {
    Start();
    EnterGameAsGuest();
    ASSERT_NE(Shown("TutorialHint"), nullptr) << "the tutorial's first step";
    auto* spin = Active().FindComponent<View::UI::SpinButton>();
    auto* machine = Active().FindComponent<View::SlotMachine::SlotMachine>();
    ASSERT_TRUE(spin && machine);
    auto& tutorial = runtime->AppContainer().Resolve<Controller::TutorialController>();
    EXPECT_EQ(tutorial.Step(), 1);

    Click(spin->GetGameObject());  // not what the step asks for: held
    // Ten more frames give a click that got through time to start the machine, so the check below
    // does not pass merely by looking too early.
    Frames(10);
    EXPECT_FALSE(machine->IsSpinning());
    EXPECT_EQ(tutorial.Step(), 1);

    Click(*Shown("TutorialNext"));
    EXPECT_EQ(tutorial.Step(), 2);
    Click(spin->GetGameObject());
    // Polled for at most 30 frames, half a second of game time, since the machine need not be
    // spinning in the very frame of the click.
    EXPECT_TRUE(FramesUntil([&] { return machine->IsSpinning(); }, 30)) << "the step asks for SPIN";
}

TEST_F(SdlBackendGameWindow, EscapeClosesTheShopAndOnTheMachineAsksAndNoPlaysOn) {
    // This goes before Start(), so that the step is already in the store when the game is made
    // over it.
    store.Set("tutorial_step", R"({"v":30})");  // a player who has played the tutorial
    Start();
    EnterGameAsGuest();
    ASSERT_EQ(Shown("TutorialHint"), nullptr);
    Click(*Shown("ShopButton"));
    ASSERT_NE(Shown("ShopPanel"), nullptr);

    PressEscape();
    EXPECT_EQ(Shown("ShopPanel"), nullptr) << "the shop closes first";
    EXPECT_EQ(Shown("QuitQuestion"), nullptr);
    // Half a second more would show a scene change that the one key press set off late.
    Frames(30);
    EXPECT_EQ(runtime->Engine().Scenes().ActiveSceneName(), "Game") << "and the game runs on";

    PressEscape();
    ASSERT_NE(Shown("QuitQuestion"), nullptr);
    Click(*Active().Find("QuitQuestion")->FindChild("Box/No"));
    EXPECT_EQ(Shown("QuitQuestion"), nullptr);
    EXPECT_FALSE(runtime->Engine().App().IsQuitRequested());

    auto* spin = Active().FindComponent<View::UI::SpinButton>();
    auto* machine = Active().FindComponent<View::SlotMachine::SlotMachine>();
    ASSERT_TRUE(spin && machine);
    Click(spin->GetGameObject());
    EXPECT_TRUE(FramesUntil([&] { return machine->IsSpinning(); }, 30)) << "NO keeps playing";
}

TEST_F(SdlBackendGameWindow, AShopTileShowsThePurchaseSheetAndCancelChargesNothing) {
    store.Set("tutorial_step", R"({"v":30})");
    Start();
    EnterGameAsGuest();
    Click(*Shown("ShopButton"));
    ASSERT_NE(Shown("ShopPanel"), nullptr);
    const int64_t before = Coins();
    Click(*Shown("ShopPanel")->FindChild("Coins/coins_1/Buy"));
    // The sheet belongs to the persistent scene, over the game, and Shown() searches there only
    // when its second argument is true.
    GameObject* sheet = Shown("PurchaseSheet", true);
    ASSERT_NE(sheet, nullptr) << "the store's sheet before any charge";
    EXPECT_EQ(Coins(), before);

    Click(*sheet->FindChild("Sheet/Cancel"));
    Frames(5);
    EXPECT_EQ(Shown("PurchaseSheet", true), nullptr);
    EXPECT_EQ(Coins(), before);
    // From here on this local hides the fixture's preference store of the same name. No open
    // purchase and none consumed together rule out one left waiting as well as one carried
    // through.
    auto& store = runtime->AppContainer().Resolve<Platform::Services::StandInPurchaseStore>();
    EXPECT_TRUE(store.OpenPurchases().empty());
    EXPECT_EQ(store.ConsumedCount(), 0);
    EXPECT_NE(Shown("ShopPanel"), nullptr) << "the shop stays open";
}

// LOG IN WITH FACEBOOK opens the platform's login page over the game: CANCEL is a cancelled
// login; a typed name makes a new user of the social graph, and LOG IN logs in as that user.
TEST_F(SdlBackendGameWindow, TheFacebookLoginPageMakesAUserAndLogsIn) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Shown("FacebookButton") != nullptr; }));
    Frames(2);
    Click(*Shown("FacebookButton"));
    ASSERT_NE(Shown("FacebookLoginDialog", true), nullptr);
    Click(OnLoginPage("Page/Cancel"));
    EXPECT_EQ(Shown("FacebookLoginDialog", true), nullptr);
    auto& sdk = runtime->Devices().Facebook;
    EXPECT_FALSE(sdk.IsLoggedIn());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "error: "), 1) << "the cancelled login's line";
    // No further click is made: the cancelled login by itself has to lead on into the Game scene.
    ASSERT_TRUE(FramesUntil([&] { return runtime->Engine().Scenes().ActiveSceneName() == "Game"; }))
        << "the player plays on as a guest";

    // The game's Facebook button again (the in-game pop-up's): a new person this time.
    runtime->AppContainer().Resolve<Controller::Facebook::IFacebook>().Login();
    Frames(3);
    ASSERT_NE(Shown("FacebookLoginDialog", true), nullptr);
    // Two text events show that typing adds to the field instead of replacing it. The underscore
    // at the end of the field is display only: the row made from it below shows the name without
    // one.
    Type("Carol");
    Type(" Cruz");
    EXPECT_EQ(TextOn(OnLoginPage("Page/Name")), "Carol Cruz_");
    Click(OnLoginPage("Page/Create"));
    // The row can be found while it is still hidden, so the wait is for it to become active.
    ASSERT_TRUE(FramesUntil([&] { return OnLoginPage("Page/User0").ActiveInHierarchy(); }, 60));
    EXPECT_EQ(TextOn(OnLoginPage("Page/User0/Pick")), "> Carol Cruz (you)");
    Click(OnLoginPage("Page/LogIn"));
    ASSERT_TRUE(FramesUntil([&] { return sdk.IsLoggedIn(); }, 120));
    EXPECT_EQ(Shown("FacebookLoginDialog", true), nullptr);
    ASSERT_TRUE(sdk.CurrentAccessToken());
    const std::string carol = sdk.CurrentAccessToken()->UserId;
    EXPECT_FALSE(carol.empty());
    auto& fbId = runtime->AppContainer().Resolve<Model::FacebookId>();
    // The SDK's login and the game's record of it are separate steps: IsLoggedIn() already holds
    // here, while the model may take the id some frames later.
    EXPECT_TRUE(FramesUntil([&] { return fbId.Id() == carol; }, 120)) << "the game took the login";
}

}  // namespace
}  // namespace Vorn::Testing
