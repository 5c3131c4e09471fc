/*
 * Answers the command line's tutorial and tap commands and decides whether a command fits the step
 * a led player stands on. LedStep is the shared source: it yields the script entry of the current
 * step, or null when nothing is led, and both the report of HandleTutorial and the check in
 * TutorialRefusal rest on it. HandleTap presses a shown object and then runs frames, so its answer
 * carries the step reached afterwards. TutorialRefusal returns no value when a command may go on
 * and a failed answer when the step asks for something else.
 */
#include "vorn-cli/Handlers.h"

#include "common/ShownObject.h"
#include "controller/TutorialController.h"
#include "model/TutorialMode.h"
#include "platform/di/Container.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "tables/TutorialScript.h"
#include "vorn-cli/FrameBudgets.h"
#include "vorn-cli/GameViews.h"
#include "vorn-cli/Request.h"
#include "vorn-cli/Session.h"

#include <array>
#include <limits>

namespace Vorn::Cli {

namespace {

// The commands that act as a player's finger does; a running tutorial holds them to its step.
constexpr std::array PlayerActions{"spin", "bet", "stage", "upgrade", "nextLevel", "shoot", "finish", "tap",
                                   "scene", "viewFriend", "queue", "queuePayout", "ad", "invite", "torvale", "bribe"};

// The step the running tutorial shows now; null when this run does not lead it, or it is complete.
const Tables::TutorialStep* LedStep(Session& session) {
    auto& app = session.App();
    if (!app.Resolve<Model::TutorialMode>().Guided()) return nullptr;
    const auto& tutorial = app.Resolve<Controller::TutorialController>();
    if (tutorial.IsTutorialCompleted()) return nullptr;
    return app.Resolve<const Tables::TutorialScript>().Find(tutorial.Step());
}

}  // namespace

Answer HandleTutorial(Session& session, Request& request) {
    auto& tutorial = session.App().Resolve<Controller::TutorialController>();
    if (request.Has("step")) {
        // The bounds keep the value within int32_t, so the cast below cannot change it. Setting a
        // step answers with a bare Ok; a second request without "step" reads the new state back.
        const auto step = request.Int("step", 0, std::numeric_limits<int32_t>::max());
        if (!request.Ok()) return Fail(request.Error());
        tutorial.SetStep(static_cast<int32_t>(*step));
        return Ok();
    }
    Answer answer = Ok();
    answer["step"] = tutorial.Step();
    const auto* step = LedStep(session);
    // Without a led step the fields from here on are null, while "step" above still holds the
    // controller's number.
    answer["asks"] = step ? nlohmann::ordered_json(step->Asks) : nlohmann::ordered_json(nullptr);
    answer["widget"] = step && step->Asks == "tap" ? nlohmann::ordered_json(step->Widget) : nlohmann::ordered_json(nullptr);
    answer["text"] = step ? nlohmann::ordered_json(step->Text) : nlohmann::ordered_json(nullptr);
    answer["scene"] = step ? nlohmann::ordered_json(step->Scene) : nlohmann::ordered_json(nullptr);
    return answer;
}

Answer HandleTap(Session& session, Request& request) {
    const auto name = request.Text("name");
    if (!request.Ok()) return Fail(request.Error());
    auto& scenes = session.Engine().Scenes();
    // Refused before the lookup, so no object is searched for while a load is pending.
    if (scenes.IsLoadPending()) return Fail("a scene is loading");
    auto* object = Apps::FindShown(scenes.ActiveScene(), *name);
    if (!object || !GameViews::Tap(session, *object)) return Fail("no shown object \"" + *name + "\" to tap");
    auto& tutorial = session.App().Resolve<Controller::TutorialController>();
    const int32_t before = tutorial.Step();
    // A tap the tutorial asked for ends when the step has moved on; any other within the tap budget.
    const auto frames = session.RunUntil([&] { return tutorial.Step() != before; }, FrameBudgets::Tap);
    Answer answer = Ok();
    // RunUntil yields no count when the step stayed the same, so the whole budget is reported as
    // the frames run.
    answer["frames"] = frames ? *frames : FrameBudgets::Tap;
    answer["step"] = tutorial.Step();
    return answer;
}

std::optional<Answer> TutorialRefusal(Session& session, std::string_view command, const nlohmann::ordered_json& body) {
    if (std::find(PlayerActions.begin(), PlayerActions.end(), command) == PlayerActions.end()) {
        // Reading the shop or a screen stays open; buying, opening and tapping do not.
        const bool acts = (command == "shop" && body.value("op", "") == "buy") ||
                          (command == "screen" && (body.contains("action") || body.value("op", "") == "tap"));
        if (!acts) return std::nullopt;
    }
    const auto* step = LedStep(session);
    if (!step) return std::nullopt;
    // A tap has to name the step's widget as well: if the step asks for a tap on "A", a tap on "B"
    // or one without a name is refused. Other commands match by name alone, whatever else the body
    // holds.
    const bool asked = command == step->Asks &&
                       (command != "tap" || (body.contains("name") && body["name"] == step->Widget));
    if (asked) return std::nullopt;
    const std::string wants = step->Asks == "tap" ? "tap on \"" + step->Widget + "\"" : "\"" + step->Asks + "\"";
    return Fail("the tutorial's step " + std::to_string(step->Step) + " asks for " + wants + ", not \"" +
                std::string(command) + "\"");
}

}  // namespace Vorn::Cli
