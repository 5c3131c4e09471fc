/*
 * Lays out a row of equal buttons from a table and prepares an entry for each. The buttons exist
 * at once, while their shared menu signal and the flow that handles clicks follow in an injection,
 * when the hub can be resolved.
 */
#include "game/SocialMenuContent.h"

#include "common/Widgets.h"
#include "game/SocialMenuFlow.h"
#include "installer/SceneWiring.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "view/flow_graph/signals/Menu.h"
#include "view/ui/MenuButton.h"

#include <array>

namespace Vorn::Content {

namespace {

using W = Widgets;
using View::UI::MenuActions;

struct BarButton {
    const char* name;
    const char* label;
    MenuActions action;
};

// The order here is the order on screen, from left to right. The widths follow from the count, so
// a new row needs its array size raised but no new layout numbers.
constexpr std::array<BarButton, 5> Buttons{{
    {"RevengeButton", "REVENGE", MenuActions::Revenge},
    {"NewsButton", "NEWS", MenuActions::News},
    {"BribesButton", "BRIBES", MenuActions::Bribes},
    {"LeaderboardButton", "RANKING", MenuActions::Leaderboard},
    {"InviteButton", "INVITE", MenuActions::InviteFriends},
}};

// The band between the frenzy bar (from 0.765 up) and the top of the machine's frame (0.725).
constexpr float BarBottom = 0.729f;
// Leaves 0.004 of the height free on either side: 0.765 - 0.761 above and 0.729 - 0.725 below.
constexpr float BarTop = 0.761f;
constexpr float BarLeft = 0.03f;
constexpr float BarRight = 0.97f;
constexpr float Gap = 0.01f;  // between buttons, a share of the bar
constexpr float FontSize = 16.0f;

}  // namespace

void BuildSocialMenu(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, Platform::Engine::GameObject& machine) {
    auto& bar = W::Area(scene, &machine, "SocialMenu", {BarLeft, BarBottom}, {BarRight, BarTop});
    std::vector<SocialMenuFlow::Entry> entries;
    // Five buttons have four gaps between them: (1 - 0.04) / 5 = 0.192 each. The last starts at 4
    // * 0.202 = 0.808 and ends exactly at 1.
    const float width = (1.0f - Gap * static_cast<float>(Buttons.size() - 1)) / static_cast<float>(Buttons.size());
    for (size_t i = 0; i < Buttons.size(); ++i) {
        const float left = static_cast<float>(i) * (width + Gap);
        auto& object = W::Area(scene, &bar, Buttons[i].name, {left, 0.0f}, {left + width, 1.0f});
        SocialMenuFlow::Entry entry;
        entry.button = &W::MakeButton(scene, object, Buttons[i].label, FontSize);
        entry.menuButton = &object.AddComponent<View::UI::MenuButton>();
        entry.menuButton->Action = Buttons[i].action;
        entries.push_back(entry);
    }

    // The entries are copied because the local vector ends with this function. The scene is held
    // by reference and must still exist when this runs.
    wiring.AddInjection([&scene, entries](Platform::DI::Container& c) {
        auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
        auto& menu = hub.Define<View::FlowSignals::Menu>();
        // Each button has its signal before the flow that forwards clicks to it is created.
        for (const auto& entry : entries) entry.menuButton->Signal = &menu;
        scene.CreateObject("SocialMenuFlow")
            .AddComponent<SocialMenuFlow>(hub, menu, entries, scene);
    });
}

}  // namespace Vorn::Content
