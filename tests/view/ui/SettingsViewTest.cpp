// The Game scene's settings panel, the menu button, the star counter, the support link and the
// image capture, on the headless engine with the backend answered from memory.
#include "view/flow_graph/signals/Menu.h"
#include "view/ui/SettingsView.h"

#include "Scenes.h"
#include "common/GameRuntime.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/SupportController.h"
#include "installer/GameAssets.h"
#include "model/ICharacters.h"
#include "model/api/ILogin.h"
#include "platform/ManualClock.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/SignalRecorder.h"
#include "platform/json/AssetLoader.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/TempFolder.h"
#include "view/ImageGenerationTemplate.h"
#include "view/ImageGenerator.h"
#include "view/ui/MenuButton.h"
#include "view/ui/Star.h"

#include <gtest/gtest.h>

namespace Vorn::View::UI {
namespace {

// Runs the whole game runtime offline on the Game scene, so the tests press the scene's real
// buttons and resolve the real controllers. The runtime is declared last and is therefore
// destroyed first, while the backend, clock, store and assets it was constructed with still exist.
class SettingsViewTest : public ::testing::Test {
protected:
    SettingsViewTest() {
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        // Googletest's fatal assertions return from the function and cannot be used in a
        // constructor, so a failed load is recorded as a failure and the rest of the setup is
        // skipped.
        if (!loaded) {
            ADD_FAILURE() << loaded.ErrorMessage();
            return;
        }
        assets = std::move(*loaded);
        // Set before the runtime is constructed from these assets. The links expected below start
        // with this host.
        assets->Release.SupportHost = "help.example.test";
        Apps::GameRuntime::Options options;
        options.seed.Seed = 2;
        options.startScene = "Game";
        options.offline = true;
        options.dataFolder = folder.Path().string();
        runtime = std::make_unique<Apps::GameRuntime>(backend, clock, store, *assets, &Content::RegisterScenes, options);
        runtime->Start();
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Engine().RunFrame(1.0 / 60);
    }
    Platform::Engine::Scene& Scene() { return runtime->Engine().Scenes().ActiveScene(); }
    // The object must exist and carry a Button, since neither lookup is checked before it is
    // dereferenced.
    Platform::Engine::Button& ButtonOf(const char* name) {
        return *Scene().Find(name)->GetComponent<Platform::Engine::Button>();
    }
    Controller::SupportController& Support() { return runtime->AppContainer().Resolve<Controller::SupportController>(); }
    const std::vector<std::string>& Links() { return runtime->Engine().App().OpenedUrls(); }

    Testing::TempFolder folder;
    Platform::Engine::HeadlessBackend backend{270, 480};
    Platform::ManualClock clock{1'700'000'000'000};
    Platform::MemoryPreferenceStore store;
    std::unique_ptr<Installer::GameAssets> assets;
    std::unique_ptr<Apps::GameRuntime> runtime;
};

TEST_F(SettingsViewTest, TheSupportLinkCarriesTheEncodedIdsAndTheHostOfTheSettings) {
    struct Case {
        std::optional<std::string> userId;
        std::string pid;
    };
    // No user, an id that needs no encoding, and one that does: the space becomes %20, & becomes
    // %26, = becomes %3D and # becomes %23. Left as they are, & would end the pid parameter and #
    // would start the fragment, cutting off data and i.
    const Case cases[] = {
        {std::nullopt, ""},
        {"3f9a", "3f9a"},
        {"a b&i=9#x", "a%20b%26i%3D9%23x"},
    };
    // One runtime serves all three cases, so the id has to be taken from the login when the link
    // is asked for; an id remembered from the first call would fail the second case.
    for (const auto& c : cases) {
        runtime->AppContainer().Resolve<Model::Api::ILogin>().SetUserId(c.userId);
        EXPECT_EQ(Support().UserID(), c.userId.value_or(""));
        // Without a user the pid parameter stays in the link with nothing after the equals sign,
        // giving "&pid=&data=1.0.0".
        EXPECT_EQ(Support().Url(), "https://help.example.test/?lang=en&n=7&g=41&pid=" + c.pid + "&data=1.0.0&i=1");
    }
}

TEST_F(SettingsViewTest, TheGearOpensThePanelWithTheIdAndItsButtonsOpenSupportAndClose) {
    runtime->AppContainer().Resolve<Model::Api::ILogin>().SetUserId(std::string("player-7"));
    // The recorder has to exist before the click, as it is what shows the signal afterwards.
    Platform::FlowGraph::SignalRecorder recorder(runtime->AppContainer().Resolve<Platform::FlowGraph::FlowSignalHub>());
    auto* panel = Scene().Find("Settings");
    ASSERT_NE(panel, nullptr);
    // The panel is closed at first, yet the scene's lookup still returns it.
    EXPECT_FALSE(panel->ActiveSelf());

    ASSERT_TRUE(ButtonOf("SettingsButton").Click());
    EXPECT_TRUE(panel->ActiveSelf());
    // The click has two results to check: the panel opens, and a global Menu signal goes out that
    // names the pressed button as its sender and carries the Settings action.
    const auto* raised = recorder.Last("Menu");
    ASSERT_NE(raised, nullptr);
    EXPECT_TRUE(raised->global);
    EXPECT_EQ(raised->senderName, "SettingsButton");
    ASSERT_NE(raised->Payload<View::FlowSignals::Menu>(), nullptr);
    EXPECT_EQ(raised->Payload<View::FlowSignals::Menu>()->action, MenuActions::Settings);
    auto* view = panel->GetComponent<SettingsView>();
    EXPECT_EQ(view->UserID(), "player-7");
    // The id was set after the scene had started but before the panel was opened, so the label
    // must not keep what it could have shown at startup.
    EXPECT_EQ(view->PlayerId->GetText(), "Player ID: player-7");

    ASSERT_TRUE(ButtonOf("SupportButton").Click());
    // The opened link is compared with the controller's own, whose exact form the test above pins
    // down.
    EXPECT_EQ(Links().back(), Support().Url());
    ASSERT_TRUE(ButtonOf("CloseButton").Click());
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(SettingsViewTest, TheStarCounterFollowsTheUpgradesAndMenuButtonsRaiseTheirAction) {
    auto& object = Scene().CreateObject("Stars");
    auto& text = object.AddComponent<Platform::Engine::Text>("", 12.0f);
    auto& star = object.AddComponent<Star>();
    // The counter is wired by hand: it needs its text and the upgrade controller before the frame
    // that first fills in "0".
    star.Text = &text;
    star.Init(runtime->AppContainer().Resolve<Controller::ICharacterUpgrade>());
    Frames(1);
    EXPECT_EQ(text.GetText(), "0");
    // Character 2 goes to level 3, undamaged, and the counter moves from 0 to 3. Nothing calls the
    // counter directly; one frame is enough for the change to show.
    runtime->AppContainer().Resolve<Model::ICharacters>().SetState(2, {3, false});
    Frames(1);
    EXPECT_EQ(text.GetText(), "3");

    auto& hub = runtime->AppContainer().Resolve<Platform::FlowGraph::FlowSignalHub>();
    Platform::FlowGraph::SignalRecorder recorder(hub);
    auto& button = Scene().CreateObject("ShopButton").AddComponent<MenuButton>();
    // Neither Action nor Signal is set yet. A click on such a button has to be harmless and raise
    // nothing.
    button.OnButtonClick();
    EXPECT_EQ(recorder.Count("Menu"), 0) << "nothing is raised without a signal";
    button.Action = MenuActions::Shop;
    // The signal comes from the same hub that the recorder listens to, so the next click shows up
    // there.
    button.Signal = &hub.Define<View::FlowSignals::Menu>();
    button.OnButtonClick();
    ASSERT_NE(recorder.Last("Menu"), nullptr);
    EXPECT_EQ(recorder.Last("Menu")->Payload<View::FlowSignals::Menu>()->action, MenuActions::Shop);
}

TEST_F(SettingsViewTest, TheImageGeneratorCapturesATemplateAsJpegIntoTheDataFolder) {
    auto& object = Scene().CreateObject("Capture");
    auto& camera = object.AddComponent<Platform::Engine::Camera>(64, 32);
    auto& generator = object.AddComponent<ImageGenerator>();
    auto& layout = Scene().CreateObject("BragLayout");
    layout.AddComponent<ImageGenerationTemplate>();
    // The template starts inactive. The capture has to leave it inactive again, which is checked
    // after the image is made.
    layout.SetActive(false);
    generator._renderCamera = &camera;
    generator._braggingTemplate = &layout;

    auto bytes = generator.TestBraggingImage();
    // Stops the test before the indexing below if the capture gave no data. A JPEG begins with the
    // bytes FF D8.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8) << "a JPEG";
    EXPECT_FALSE(layout.ActiveSelf());
    // The test never switches the camera off itself, so it is the generator that leaves it
    // disabled once the picture is taken.
    EXPECT_FALSE(camera.Enabled());
    // The same image is returned and written to disk. Comparing sizes shows that the file was
    // written in full.
    EXPECT_EQ(Testing::TempFolder::Read(folder / "Backgrounds.jpg").size(), bytes.size());
}

}  // namespace
}  // namespace Vorn::View::UI
