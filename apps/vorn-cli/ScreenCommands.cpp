// The menu screens of the loaded scene through the automation tool: opened the way a player
// opens them, read row by row, tapped and closed.
#include "view/flow_graph/signals/Menu.h"
#include "vorn-cli/Handlers.h"

#include "platform/di/Container.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "view/ui/MenuScreen.h"
#include "vorn-cli/FrameBudgets.h"
#include "vorn-cli/Request.h"
#include "vorn-cli/Session.h"

#include <string>
#include <vector>

namespace Vorn::Cli {

namespace {

using View::UI::MenuScreen;

// Rows are filled once they stay the same this many frames (a list answered by the backend
// arrives a frame or two after its request).
constexpr int SettledFrames = 10;

std::vector<MenuScreen*> Screens(Session& session) {
    if (!session.SceneSettled()) return {};
    return MenuScreen::InScene(session.Engine().Scenes().ActiveScene());
}

// The open screen the player sees: the last open one in drawing order.
MenuScreen* OpenScreen(Session& session) {
    MenuScreen* open = nullptr;
    for (MenuScreen* screen : Screens(session))
        if (screen->IsOpen()) open = screen;
    return open;
}

nlohmann::ordered_json RowsJson(const MenuScreen& screen) {
    auto rows = nlohmann::ordered_json::array();
    for (const auto& row : screen.Rows()) {
        rows.push_back({{"name", row.name},
                        {"description", row.description},
                        {"level", row.level},
                        {"time", row.time},
                        {"button", row.button ? nlohmann::ordered_json(row.buttonText) : nlohmann::ordered_json(nullptr)},
                        {"enabled", row.enabled}});
    }
    return rows;
}

// Frames until the open screen's rows (or the screen that is open) stop changing; a scene
// switch that a tap started is waited for too.
void Settle(Session& session, int budget) {
    std::string last;
    int same = 0;
    session.RunUntil(
        [&] {
            MenuScreen* open = OpenScreen(session);
            std::string now = session.SceneName() + (open ? "/" + open->Name + RowsJson(*open).dump() : "");
            same = (session.SceneSettled() && now == last) ? same + 1 : 0;
            last = std::move(now);
            return same >= SettledFrames;
        },
        budget);
}

Answer ScreenAnswer(Session& session) {
    Answer answer = Ok();
    MenuScreen* open = OpenScreen(session);
    answer["screen"] = open ? nlohmann::ordered_json(open->Name) : nlohmann::ordered_json(nullptr);
    answer["rows"] = open ? RowsJson(*open) : nlohmann::ordered_json::array();
    answer["scene"] = session.SceneName();
    return answer;
}

// What the player taps for a menu action: its menu button in the scene, or, where the scene shows
// none, the menu signal the button would raise.
bool FireMenuAction(Session& session, View::UI::MenuActions action) {
    Platform::Engine::Scene& scene = session.Engine().Scenes().ActiveScene();
    if (auto* button = MenuScreen::MenuButtonFor(scene, action); button && button->Click()) return true;
    auto* container = session.SceneContainer();
    if (!container || !container->CanResolve<Platform::FlowGraph::FlowSignalHub>()) return false;
    auto& hub = container->Resolve<Platform::FlowGraph::FlowSignalHub>();
    hub.Define<View::FlowSignals::Menu>().RaiseGlobal({View::FlowSignals::Menu{action}});
    return true;
}

Answer OpenByName(Session& session, const std::string& name) {
    MenuScreen* target = nullptr;
    std::string known;
    for (MenuScreen* screen : Screens(session)) {
        if (screen->Name == name) target = screen;
        known += (known.empty() ? "" : ", ") + screen->Name;
    }
    if (!target)
        return Fail("no screen \"" + name + "\" in scene \"" + session.SceneName() + "\"" +
                    (known.empty() ? std::string() : " (screens: " + known + ")"));
    if (!FireMenuAction(session, target->Action))
        return Fail("the menu action of \"" + name + "\" cannot be fired in scene \"" + session.SceneName() + "\"");
    if (Platform::Engine::Button* opener = target->Opener) {
        if (!session.RunUntil([&] { return opener->GetGameObject().ActiveInHierarchy(); }, FrameBudgets::Tap))
            return Fail("the button that opens \"" + name + "\" did not show");
        if (!opener->Click()) return Fail("the button that opens \"" + name + "\" is disabled");
    }
    if (!session.RunUntil([&] { return target->IsOpen(); }, FrameBudgets::ViewAction))
        return Fail("screen \"" + name + "\" did not open");
    Settle(session, FrameBudgets::ViewAction);
    return ScreenAnswer(session);
}

}  // namespace

Answer HandleScreen(Session& session, Request& request) {
    if (request.Has("action")) {
        if (request.Has("op") || request.Has("row")) return Fail("field \"action\" takes no \"op\" or \"row\"");
        const auto name = request.Text("action");
        if (!request.Ok()) return Fail(request.Error());
        return OpenByName(session, *name);
    }
    std::optional<std::string> op;
    if (request.Has("op")) op = request.Text("op");
    if (!request.Ok()) return Fail(request.Error());
    if (op && *op != "tap" && *op != "close") return Fail("field \"op\" must be one of tap, close");
    if (request.Has("row") && (!op || *op != "tap")) return Fail("field \"row\" goes with \"op\":\"tap\" only");

    MenuScreen* open = OpenScreen(session);
    if (!open) return Fail("no screen is open");
    if (!op) return ScreenAnswer(session);

    if (*op == "close") {
        Platform::Engine::Button* close = open->CloseButton;
        if (!(close && close->GetGameObject().ActiveInHierarchy() && close->Click())) open->Close();
        session.RunUntil([&] { return !open->IsOpen(); }, FrameBudgets::Tap);
        Answer answer = Ok();
        answer["closed"] = open->Name;
        answer["open"] = open->IsOpen();
        return answer;
    }

    const auto rows = open->Rows();
    const auto index = request.Int("row", 0, static_cast<int64_t>(rows.size()) - 1);
    if (!request.Ok())
        return Fail(rows.empty() ? "screen \"" + open->Name + "\" has no rows" : request.Error());
    const auto& row = rows[static_cast<size_t>(*index)];
    if (!row.button) return Fail("row " + std::to_string(*index) + " has no button");
    if (!row.enabled || !row.button->Click()) return Fail("the button of row " + std::to_string(*index) + " is disabled");
    Settle(session, FrameBudgets::ViewAction);
    return ScreenAnswer(session);
}

}  // namespace Vorn::Cli
