/*
 * Builds the settings gear and panel and runs them. AddTo places the widgets and collects pointers
 * to them in Parts; the injection it registers adds the controllers and the menu signal and
 * creates the flow, whose Awake hides the panel and hooks up the clicks. The gear does not open
 * the panel itself: its click goes through the menu button, and the flow opens the panel when it
 * hears the Menu signal with the Settings action. The sound controller holds the on/off state, and
 * the labels are rewritten from it after each tap.
 */
#include "game/SettingsFlow.h"

#include "common/Palette.h"
#include "common/Widgets.h"
#include "controller/SoundController.h"
#include "controller/SupportController.h"
#include "game/ListScreens.h"
#include "installer/SceneWiring.h"
#include "platform/di/Container.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/render/Color.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/BackClosable.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/RequiredParts.h"
#include "platform/flowgraph/SignalEvent.h"
#include "view/flow_graph/signals/Menu.h"
#include "view/ui/MenuButton.h"
#include "view/ui/SettingsView.h"

namespace Vorn::Content {

using W = Widgets;

void SettingsFlow::AddTo(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
    Parts parts;
    // In the top bar under the player's name, between the coins and the shields: above every
    // screen, which covers what lies below the bar.
    auto& gear = W::At(scene, nullptr, "SettingsButton", {0.5f, 0.925f}, {52.0f, 30.0f});
    parts.gear = &W::MakeButton(scene, gear, "...", 20.0f);
    parts.menuButton = &gear.AddComponent<View::UI::MenuButton>();
    parts.menuButton->Action = View::UI::MenuActions::Settings;

    auto& panel = W::Area(scene, nullptr, "Settings", {0.08f, 0.3f}, {0.92f, 0.7f});
    parts.panel = &panel;
    W::Picture(panel, "dialog_panel", true);
    auto& title = W::Area(scene, &panel, "Title", {0.05f, 0.83f}, {0.95f, 0.96f});
    W::Label(scene, title, "SETTINGS", 26.0f, Palette::TitleGold);
    auto& playerId = W::Area(scene, &panel, "PlayerId", {0.05f, 0.69f}, {0.95f, 0.80f});
    parts.settings = &panel.AddComponent<View::UI::SettingsView>();
    parts.settings->PlayerId = &W::Label(scene, playerId, "", 15.0f);
    auto& sound = W::Area(scene, &panel, "SoundButton", {0.08f, 0.50f}, {0.48f, 0.64f});
    parts.sound = &W::MakeButton(scene, sound, "SOUND ON", 18.0f);
    auto& music = W::Area(scene, &panel, "MusicButton", {0.52f, 0.50f}, {0.92f, 0.64f});
    parts.music = &W::MakeButton(scene, music, "MUSIC ON", 18.0f);
    auto& support = W::Area(scene, &panel, "SupportButton", {0.15f, 0.28f}, {0.85f, 0.43f});
    parts.support = &W::MakeButton(scene, support, "SUPPORT", 22.0f);
    auto& close = W::Area(scene, &panel, "CloseButton", {0.15f, 0.06f}, {0.85f, 0.21f});
    parts.close = &W::MakeButton(scene, close, "CLOSE", 22.0f);
    panel.AddComponent<Platform::Engine::BackClosable>(parts.close);
    // Its rows are its own parts, so that tools can tap its switches.
    ListScreens::MarkScreen(panel, View::UI::MenuActions::Settings, "Settings", &panel, parts.close);

    // The lambda takes a copy of parts because the local may be gone when the injection runs;
    // mutable lets it fill in switches in that copy. The scene is held by reference and must still
    // exist then.
    wiring.AddInjection([&scene, parts](Platform::DI::Container& c) mutable {
        // Both controllers are optional: without a SupportController the view's Init is skipped,
        // and without a SoundController switches stays null.
        if (auto* support = c.TryResolve<Controller::SupportController>()) parts.settings->Init(*support);
        parts.switches = c.TryResolve<Controller::SoundController>();
        auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
        auto& menu = hub.Define<View::FlowSignals::Menu>();
        // The button and the flow get the same definition, so what the gear raises is what Awake's
        // handler hears.
        parts.menuButton->Signal = &menu;
        scene.CreateObject("SettingsFlow").AddComponent<SettingsFlow>(hub, menu, parts);
    });
}

SettingsFlow::SettingsFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& menu,
                           Parts parts)
    : Flow(hub), _menu(menu), _parts(parts) {
    Platform::FlowGraph::RequiredParts("SettingsFlow")
        .Need("gear", _parts.gear)
        .Need("menuButton", _parts.menuButton)
        .Need("panel", _parts.panel)
        .Need("settings", _parts.settings)
        .Need("support", _parts.support)
        .Need("close", _parts.close)
        .Check();
}

void SettingsFlow::Awake() {
    _parts.panel->SetActive(false);
    _onGear = _parts.gear->Clicked().Subscribe([this] { _parts.menuButton->OnButtonClick(); });
    _onSupport = _parts.support->Clicked().Subscribe([this] { _parts.settings->OnSupport(); });
    _onClose = _parts.close->Clicked().Subscribe([this] { _parts.panel->SetActive(false); });
    // With no sound controller the two buttons get no handlers, so the lambdas can use switches
    // without a null check.
    if (_parts.switches) {
        _onSound = _parts.sound->Clicked().Subscribe([this] {
            _parts.switches->SetSound(!_parts.switches->SoundOn());
            ShowSwitches();
        });
        _onMusic = _parts.music->Clicked().Subscribe([this] {
            _parts.switches->SetMusic(!_parts.switches->MusicOn());
            ShowSwitches();
        });
    }
    // Puts the controller's state on the labels before the first tap, as both were built reading
    // ON.
    ShowSwitches();
    OnGlobal(_menu, [this](const Platform::FlowGraph::SignalEvent& event) {
        // The action decides: a payload for another screen such as Shop, or one of another type,
        // leaves the panel as it is.
        const auto* menu = event.Payload<View::FlowSignals::Menu>();
        if (menu && menu->action == View::UI::MenuActions::Settings) _parts.panel->SetActive(true);
    });
}

void SettingsFlow::ShowSwitches() {
    // Visibility is set before the early return, so that a missing controller hides both buttons
    // instead of leaving them shown.
    _parts.sound->GetGameObject().SetActive(_parts.switches != nullptr);
    _parts.music->GetGameObject().SetActive(_parts.switches != nullptr);
    if (!_parts.switches) return;
    if (auto* label = W::ButtonLabel(_parts.sound->GetGameObject()))
        label->SetText(_parts.switches->SoundOn() ? "SOUND ON" : "SOUND OFF");
    if (auto* label = W::ButtonLabel(_parts.music->GetGameObject()))
        label->SetText(_parts.switches->MusicOn() ? "MUSIC ON" : "MUSIC OFF");
}

}  // namespace Vorn::Content
