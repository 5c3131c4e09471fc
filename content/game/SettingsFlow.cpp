#include "game/SettingsFlow.h"

#include "common/Palette.h"
#include "common/Widgets.h"
#include "controller/SupportController.h"
#include "installer/SceneWiring.h"
#include "platform/di/Container.h"
#include "platform/engine/render/Color.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/BackClosable.h"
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
    auto& gear = W::At(scene, nullptr, "SettingsButton", {0.5f, 0.885f}, {52.0f, 40.0f});
    parts.gear = &W::MakeButton(scene, gear, "...", 20.0f);
    parts.menuButton = &gear.AddComponent<View::UI::MenuButton>();
    parts.menuButton->Action = View::UI::MenuActions::Settings;

    auto& panel = W::Area(scene, nullptr, "Settings", {0.08f, 0.3f}, {0.92f, 0.7f});
    parts.panel = &panel;
    W::Picture(panel, "panel", true);
    auto& title = W::Area(scene, &panel, "Title", {0.05f, 0.78f}, {0.95f, 0.95f});
    W::Label(scene, title, "SETTINGS", 26.0f, Palette::TitleGold);
    auto& playerId = W::Area(scene, &panel, "PlayerId", {0.05f, 0.58f}, {0.95f, 0.74f});
    parts.settings = &panel.AddComponent<View::UI::SettingsView>();
    parts.settings->PlayerId = &W::Label(scene, playerId, "", 15.0f);
    auto& support = W::Area(scene, &panel, "SupportButton", {0.15f, 0.32f}, {0.85f, 0.52f});
    parts.support = &W::MakeButton(scene, support, "SUPPORT", 22.0f);
    auto& close = W::Area(scene, &panel, "CloseButton", {0.15f, 0.07f}, {0.85f, 0.27f});
    parts.close = &W::MakeButton(scene, close, "CLOSE", 22.0f);
    panel.AddComponent<Platform::Engine::BackClosable>(parts.close);

    wiring.AddInjection([&scene, parts](Platform::DI::Container& c) {
        if (auto* support = c.TryResolve<Controller::SupportController>()) parts.settings->Init(*support);
        auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
        auto& menu = hub.Define<View::FlowSignals::Menu>();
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
    OnGlobal(_menu, [this](const Platform::FlowGraph::SignalEvent& event) {
        const auto* menu = event.Payload<View::FlowSignals::Menu>();
        if (menu && menu->action == View::UI::MenuActions::Settings) _parts.panel->SetActive(true);
    });
}

}  // namespace Vorn::Content
