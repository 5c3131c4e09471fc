/*
 * Drives the territory through the automation tool: switching the stage, asking for and buying
 * character upgrades, and leaving a finished territory. The commands act through the game's own
 * views and then run frames until the effect is visible or a frame budget ends the wait. Upgrading
 * and levelling up need the Territory stage to be shown and still, so a stage switch comes first;
 * the price query works from the app-wide controller in any scene. Conditions are checked before
 * the view is called, so a refusal changes nothing.
 */
#include "vorn-cli/Handlers.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/ICoinController.h"
#include "model/ITerritoryLevel.h"
#include "platform/di/Container.h"
#include "platform/json/Record.h"
#include "view/SceneStage.h"
#include "view/SceneTransition.h"
#include "view/territory/LevelView.h"
#include "view/ui/UpgradeScreen.h"
#include "vorn-cli/FrameBudgets.h"
#include "vorn-cli/GameViews.h"
#include "vorn-cli/Request.h"

namespace Vorn::Cli {

namespace {

// At this level a character is refused a further step unless it is damaged.
constexpr int32_t TopCharacterLevel = 5;

// The territory stage of the Game scene is shown and still; empty, or why not.
std::string TerritoryRefusal(Session& session) {
    // A null switch means that another scene is running. The stage is compared only together with
    // the transition flag, as a switch under way doesn't count as shown.
    auto* stage = GameViews::StageSwitch(session);
    if (!stage) return "the territory is in the Game scene";
    if (stage->IsInTransition() || stage->CurrentStage() != View::SceneStage::Territory)
        return "the territory is not shown (stage switch to Territory first)";
    return {};
}

}  // namespace

// Asks for the stage switch and waits for its end. Asking for the stage already shown is refused
// first, so that this case gets its own message instead of the general refusal of CanTransition.
Answer HandleStage(Session& session, Request& request) {
    const auto target = request.Name<View::SceneStage>("name");
    if (!request.Ok()) return Fail(request.Error());
    auto* stage = GameViews::StageSwitch(session);
    if (!stage) return Fail("the stage switch is in the Game scene");
    if (stage->CurrentStage() == *target) return Fail("the stage is " + std::string(Json::EnumName(*target)) + " already");
    if (!stage->CanTransition(*target)) return Fail("the stage switch is refused while it runs or the reels turn");

    // What the vertical swipe and the stage button do.
    stage->TransitionToStage(*target);
    const auto frames = session.RunUntil(
        [&] {
            // Looked up anew each frame because the scene may change during the wait and take the
            // switch with it; a missing switch ends the wait as well.
            auto* now = GameViews::StageSwitch(session);
            return !now || (!now->IsInTransition() && now->CurrentStage() == *target);
        },
        FrameBudgets::ViewAction);
    if (!frames) return Fail("the stage switch did not end within " + std::to_string(FrameBudgets::ViewAction) + " frames");
    Answer answer = Ok();
    answer["stage"] = GameViews::StageName(session);
    answer["frames"] = *frames;
    return answer;
}

// Only queries the price, so it needs neither the Game scene nor the Territory stage.
Answer HandleUpgradeInfo(Session& session, Request& request) {
    const auto index = request.Int("index", 0, 4);
    if (!request.Ok()) return Fail(request.Error());
    const auto info = session.App().Resolve<Controller::ICharacterUpgrade>().GetUpgradeInfo(static_cast<int32_t>(*index));
    Answer answer = Ok();
    answer["CanAfford"] = info.CanAfford;
    answer["NextPrice"] = info.NextPrice;
    return answer;
}

// Buys one step, or heals, through the upgrade screen instead of calling the controller directly.
// The range check on "index" keeps the lookups below to the five characters.
Answer HandleUpgrade(Session& session, Request& request) {
    const auto index = request.Int("index", 0, 4);
    if (!request.Ok()) return Fail(request.Error());
    if (auto refusal = TerritoryRefusal(session); !refusal.empty()) return Fail(refusal);
    auto* screen = GameViews::Find<View::UI::UpgradeScreen>(session, "Game");
    if (!screen) return Fail("the Game scene has no upgrade screen");

    auto& app = session.App();
    const auto& upgrades = app.Resolve<Controller::ICharacterUpgrade>();
    auto& coins = app.Resolve<Controller::ICoinController>();
    const auto character = static_cast<int32_t>(*index);
    const auto before = upgrades.GetState(character);
    // Damage lifts the limit: level 5 and undamaged is refused, level 5 and damaged goes on, since
    // healing is still possible.
    if (before.Level >= TopCharacterLevel && !before.Damaged)
        return Fail("character " + std::to_string(character) + " is at its top level");
    const auto info = upgrades.GetUpgradeInfo(character);
    if (!info.CanAfford) return Fail("not enough coins: the next step costs " + std::to_string(info.NextPrice));

    // The price paid is measured, not copied from NextPrice: 1000 coins before and 400 after give
    // "paid" 600. Both readings surround the call with no frame between them, so nothing a frame
    // does to the coins gets into the difference.
    const int64_t coinsBefore = coins.Amount();
    screen->UpgradeOrHealCharacter(character);
    const int64_t paid = coinsBefore - coins.Amount();
    // State and completeness are taken before the next frame runs, so they describe the result of
    // this one step.
    const auto after = upgrades.GetState(character);
    const bool complete = upgrades.IsCurrentLevelComplete();
    session.Frame();  // the territory and the cards show the new state

    Answer answer = Ok();
    answer["paid"] = paid;
    answer["character"] = after;
    answer["complete"] = complete;
    return answer;
}

// Leaves a completed territory and waits for the world map. Completeness and a settled scene are
// checked before FinishLevelUp, as the wait below looks for a settled scene too and must not
// mistake another switch for its own.
Answer HandleNextLevel(Session& session, Request&) {
    if (auto refusal = TerritoryRefusal(session); !refusal.empty()) return Fail(refusal);
    auto* level = GameViews::Find<View::Territory::LevelView>(session, "Game");
    if (!level) return Fail("the Game scene has no level view");
    if (!session.App().Resolve<Controller::ICharacterUpgrade>().IsCurrentLevelComplete())
        return Fail("the territory is not complete");
    if (!session.SceneSettled()) return Fail("a scene switch is running");

    level->FinishLevelUp();
    const auto frames = session.RunUntil(
        [&] { return session.SceneSettled() && session.SceneName() == "WorldMap"; }, FrameBudgets::SceneLoad);
    if (!frames) return Fail("the world map did not load within " + std::to_string(FrameBudgets::SceneLoad) + " frames");
    Answer answer = Ok();
    // Read after the world map has loaded, so it is the level that holds once the switch is over.
    answer["level"] = session.App().Resolve<Model::ITerritoryLevel>().Level();
    answer["scene"] = session.SceneName();
    answer["frames"] = *frames;
    return answer;
}

}  // namespace Vorn::Cli
