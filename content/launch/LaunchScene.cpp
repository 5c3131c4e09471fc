/*
 * Lays out the login screen and the update prompt, then hands their widgets to LoginScreen and
 * LoginFlow. Positions are fractions of the parent, with y growing upwards from its bottom edge.
 * The work falls into two stages: the objects are built straight away, while whatever needs the
 * flow-graph hub waits in an injection callback that receives the container. The same ForceUpdate
 * signal goes to both the screen and the flow, which is what links them.
 */
#include "launch/LaunchScene.h"

#include "common/BackKeyFlow.h"
#include "common/Palette.h"
#include "common/SceneDressing.h"
#include "common/SoundFlow.h"
#include "common/Widgets.h"
#include "controller/ISceneTransitionHandler.h"
#include "controller/backend/LoginController.h"
#include "controller/facebook/IFacebook.h"
#include "installer/SceneWiring.h"
#include "launch/LoginFlow.h"
#include "platform/di/Container.h"
#include "platform/engine/render/Color.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/signals/SignalHub.h"
#include "view/ui/LoginScreen.h"

namespace Vorn::Content {

using W = Widgets;
using Platform::Engine::Color;
using Platform::Engine::GameObject;

namespace {

constexpr Color Muted{0.78f, 0.75f, 0.86f};

// The screen's middle: the game's emblem over its name and a line of welcome.
void AddEmblem(Platform::Engine::Scene& scene, GameObject& screen) {
    auto& emblem = W::At(scene, &screen, "Emblem", {0.5f, 0.68f}, {150.0f, 150.0f});
    W::Picture(emblem, "mask_gold");
    auto& tagline = W::Area(scene, &screen, "Tagline", {0.05f, 0.52f}, {0.95f, 0.58f});
    W::Label(scene, tagline, "Run the city. One spin at a time.", 18.0f, Muted);
}

// The waiting indicator: a coin over "Connecting...".
GameObject& AddLoader(Platform::Engine::Scene& scene, GameObject& screen) {
    // This area overlaps the one the login buttons use, from 0.28 to 0.42 of the screen's height
    // against 0.18 to 0.44. The loader is therefore a separate object that can be switched
    // independently of the buttons.
    auto& loader = W::Area(scene, &screen, "Loader", {0.2f, 0.28f}, {0.8f, 0.42f});
    auto& coin = W::At(scene, &loader, "Coin", {0.5f, 0.7f}, {56.0f, 56.0f});
    W::Picture(coin, "coin");
    auto& label = W::Area(scene, &loader, "Label", {0.0f, 0.0f}, {1.0f, 0.35f});
    W::Label(scene, label, "Connecting...", 18.0f, Muted);
    return loader;
}

// The prompt shown when the backend demands an update; its button opens the store page.
GameObject& AddUpdatePrompt(Platform::Engine::Scene& scene, Platform::Engine::Button*& update) {
    // The prompt has no parent, so it stays outside the Login object and does not depend on that
    // object being active. It is left active here; LoginFlow hides it when it awakes.
    auto& prompt = W::Area(scene, nullptr, "UpdatePrompt", {0.08f, 0.3f}, {0.92f, 0.62f});
    W::Picture(prompt, "panel", true);
    auto& title = W::Area(scene, &prompt, "Title", {0.05f, 0.7f}, {0.95f, 0.92f});
    W::Label(scene, title, "A new version is out", 24.0f, Palette::TitleGold);
    auto& text = W::Area(scene, &prompt, "Text", {0.05f, 0.42f}, {0.95f, 0.66f});
    W::Label(scene, text, "Update the game to keep playing.", 17.0f, Color::White());
    auto& buttonObject = W::Area(scene, &prompt, "UpdateButton", {0.2f, 0.1f}, {0.8f, 0.32f});
    // The button goes out through the reference parameter because the caller needs it as well as
    // the returned panel. The caller's pointer is null until this line.
    update = &W::MakeButton(scene, buttonObject, "UPDATE", 22.0f);
    return prompt;
}

}  // namespace

void BuildLaunchScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
    SceneDressing::AddBackground(scene, "background");
    SceneDressing::AddTitle(scene, "Vorn");
    SceneDressing::AddSceneSwitch(scene, wiring);
    SoundFlow::AddTo(scene, wiring);  // the scene's sounds and the music
    BackKeyFlow::AddTo(scene, wiring, BackKeyFlow::Action::CloseApp);

    auto& screenObject = SceneDressing::AddPlace(scene, "Login");
    // The component is added first and its public fields are filled in as the widgets come into
    // being below.
    auto& screen = screenObject.AddComponent<View::UI::LoginScreen>();
    AddEmblem(scene, screenObject);

    auto& playerId = W::Area(scene, &screenObject, "PlayerId", {0.05f, 0.04f}, {0.95f, 0.09f});
    // Starts empty, so no id is displayed until a text is set through this field.
    screen.PlayerId = &W::Label(scene, playerId, "", 15.0f, Muted);

    // The button areas are fractions of this container, not of the screen. It is 0.26 high, so the
    // guest button's 0.56 to 0.96 comes to about 0.33 to 0.43 of the screen, and the Facebook
    // button's 0.04 to 0.44 to about 0.19 to 0.29.
    auto& buttons = W::Area(scene, &screenObject, "Buttons", {0.12f, 0.18f}, {0.88f, 0.44f});
    auto& guestObject = W::Area(scene, &buttons, "GuestButton", {0.0f, 0.56f}, {1.0f, 0.96f});
    auto& guest = W::MakeButton(scene, guestObject, "PLAY AS GUEST", 22.0f);
    auto& facebookObject = W::Area(scene, &buttons, "FacebookButton", {0.0f, 0.04f}, {1.0f, 0.44f});
    auto& facebook = W::MakeButton(scene, facebookObject, "LOG IN WITH FACEBOOK", 18.0f);
    screen.Buttons = &buttons;
    screen.Loader = &AddLoader(scene, screenObject);
    // Must be filled by AddUpdatePrompt before the callback below is created, since the callback
    // copies the pointer's value at that moment.
    Platform::Engine::Button* update = nullptr;
    auto& prompt = AddUpdatePrompt(scene, update);

    wiring.Inject(screen, &View::UI::LoginScreen::Init);
    // The forced-update signal lives on the app-wide flow-graph hub, reached through the container.
    wiring.AddInjection([&scene, &screen, &guest, &facebook, update, &prompt](Platform::DI::Container& c) {
        auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
        auto& forceUpdate = hub.Define("ForceUpdate");
        // The screen receives the very definition LoginFlow listens to, so both sides work with
        // one signal.
        screen.SetEditorFields(&facebook, &guest, &forceUpdate);
        scene.CreateObject("LoginFlow")
            .AddComponent<LoginFlow>(hub, forceUpdate, LoginFlow::Parts{&screen, &guest, &facebook, update, &prompt});
    });
}

}  // namespace Vorn::Content
