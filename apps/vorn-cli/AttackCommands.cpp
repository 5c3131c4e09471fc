/*
 * Plays the Attack and Raid scenes from the command line by tapping the same views a player would.
 * HandleShoot taps one crosshair and reports what the shot paid; once no shots are left,
 * HandleFinish taps the close button and waits for the Game scene. Both begin with FindEngagement,
 * which borrows pointers from the current scene. Waiting runs frames, and frames can end the
 * scene, so HandleShoot looks the engagement up again after each wait before it relies on those
 * pointers.
 */
#include "vorn-cli/Handlers.h"

#include "controller/AttackController.h"
#include "controller/ICoinController.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "view/attack/AttackClose.h"
#include "view/flow_graph/signals/AttackShot.h"
#include "view/flow_graph/signals/RaidShot.h"
#include "view/territory/Crosshairs.h"
#include "vorn-cli/FrameBudgets.h"
#include "vorn-cli/GameViews.h"
#include "vorn-cli/Request.h"

#include <algorithm>
#include <optional>

namespace Vorn::Cli {

namespace {

// The attack or raid scene being played: its aiming and its controller.
struct Engagement {
    // Neither pointer is owned. Both are set in every Engagement that FindEngagement returns, so
    // callers test the optional and not the members.
    View::Territory::Crosshairs* crosshairs = nullptr;
    Controller::AttackController* attack = nullptr;
};

// Gives nothing when another scene is active, when the scene has no container yet, or when either
// the crosshairs or the controller is missing.
std::optional<Engagement> FindEngagement(Session& session) {
    const std::string scene = session.SceneName();
    if (scene != "Attack" && scene != "Raid") return std::nullopt;
    auto* crosshairs = GameViews::Find<View::Territory::Crosshairs>(session, scene);
    auto* container = session.SceneContainer();
    auto* attack = container ? container->TryResolve<Controller::AttackController>() : nullptr;
    if (!crosshairs || !attack) return std::nullopt;
    return Engagement{crosshairs, attack};
}

}  // namespace

Answer HandleShoot(Session& session, Request& request) {
    const auto index = request.Int("index", 0, 4);
    if (!request.Ok()) return Fail(request.Error());
    auto engagement = FindEngagement(session);
    if (!engagement) return Fail("shoot needs the Attack or the Raid scene");
    auto& attack = *engagement->attack;
    const auto& targets = engagement->crosshairs->_characterCrosshairs;
    // The request allows 0 to 4, but the scene may hold fewer crosshairs or a null slot, so the
    // size is tested before the slot is read.
    if (static_cast<size_t>(*index) >= targets.size() || !targets[*index])
        return Fail("the scene has no crosshair " + std::to_string(*index));
    if (attack.Attacks() <= 0) return Fail("no shot left");

    // The crosshairs show once the territory has opened; one that is hidden while others show
    // has been used (a raid's hideout) or put away by the scene.
    auto& crosshair = *targets[*index];
    // With every crosshair hidden the territory is still opening and waiting makes sense; with one
    // shown and this one hidden, the command fails at once without spending frames.
    const bool anyShown = std::any_of(targets.begin(), targets.end(),
                                      [](const auto* target) { return target && target->ActiveInHierarchy(); });
    if ((anyShown && !crosshair.ActiveInHierarchy()) ||
        !GameViews::WaitUntilShown(session, crosshair, FrameBudgets::ViewAction))
        return Fail("crosshair " + std::to_string(*index) + " is not shown");
    // Frames ran: the scene must still be the one whose crosshair this is.
    if (auto still = FindEngagement(session); !still || still->attack != &attack)
        return Fail("the scene ended before the shot");

    // The shot's result, as the scene's flow hears it.
    std::optional<bool> shielded;
    // Stays empty until a shot signal is heard, which keeps a shot that paid 0 apart from one that
    // was never reported.
    std::optional<int64_t> payout;
    // Declared after the two optionals, so it is destroyed before them: the listener writes to
    // them by reference.
    Platform::Engine::EventSubscription onShot;
    if (const auto* signal = engagement->crosshairs->_signal) {
        onShot = signal->Hub().ListenGlobal(*signal, [&](const Platform::FlowGraph::SignalEvent& e) {
            if (const auto* shot = e.Payload<View::FlowSignals::RaidShot>()) {
                payout = shot->payout;
                shielded = false;
            } else if (const auto* shot = e.Payload<View::FlowSignals::AttackShot>()) {
                payout = shot->payout;
                shielded = shot->shielded;
            }
        });
    }
    // Both baselines must be read before the tap; the changed count proves that a shot was taken,
    // and the sum serves as the fallback for its payout.
    const int32_t shotsBefore = attack.Attacks();
    const int64_t sumBefore = attack.PayoutSum();
    GameViews::Tap(session, crosshair);
    // Also stops when the engagement is gone, so that a scene ending under the shot does not use
    // up the whole budget.
    const auto taken = session.RunUntil(
        [&] {
            auto now = FindEngagement(session);
            return !now || now->attack->Attacks() != shotsBefore;
        },
        FrameBudgets::Tap);
    auto now = FindEngagement(session);
    // The address is compared because a new scene of the same kind would have its own controller,
    // whose counts say nothing about this shot.
    if (!now || now->attack != &attack) return Fail("the scene ended during the shot");
    if (!taken || now->attack->Attacks() == shotsBefore)
        return Fail("the tap on crosshair " + std::to_string(*index) + " took no shot");

    Answer answer = Ok();
    // Without a signal the payout is the growth of the sum: 500 before and 800 after gives 300.
    answer["payout"] = payout.value_or(now->attack->PayoutSum() - sumBefore);
    answer["shielded"] = shielded.value_or(false);
    answer["attacksLeft"] = now->attack->Attacks();
    return answer;
}

Answer HandleFinish(Session& session, Request&) {
    auto engagement = FindEngagement(session);
    if (!engagement) return Fail("finish needs the Attack or the Raid scene");
    // The scene is closed only after the last shot, so the caller gets the number still to be
    // taken.
    if (engagement->attack->Attacks() > 0)
        return Fail("shots left: " + std::to_string(engagement->attack->Attacks()) + " (shoot first)");
    auto* close = GameViews::Find<View::Attack::AttackClose>(session, session.SceneName());
    if (!close) return Fail("the scene has no close button");
    auto& button = close->GetGameObject();
    // The result with its button shows once the shots are taken and the flow has played them.
    const auto shown = GameViews::WaitUntilShown(session, button, FrameBudgets::ViewAction);
    if (!shown) return Fail("the close button is not shown");

    // Comes from the app-wide container, not the scene's, because it is read again after the scene
    // has been left.
    auto& coins = session.App().Resolve<Controller::ICoinController>();
    const int64_t coinsBefore = coins.Amount();
    const std::string scene = session.SceneName();
    GameViews::Tap(session, button);
    // The wait has two stages. This short one sees that the tap started a scene change; without
    // it, a tap without effect would run through the whole loading budget and be reported as a
    // failed load.
    const auto pressed = session.RunUntil(
        [&] { return !session.SceneSettled() || session.SceneName() != scene; }, FrameBudgets::Tap);
    if (!pressed) return Fail("the tap on the close button ended nothing");
    const auto frames = session.RunUntil([&] { return session.SceneSettled() && session.SceneName() == "Game"; },
                                         FrameBudgets::SceneLoad);
    if (!frames) return Fail("the Game scene did not load within " + std::to_string(FrameBudgets::SceneLoad) + " frames");
    Answer answer = Ok();
    answer["coinsGained"] = coins.Amount() - coinsBefore;
    answer["scene"] = session.SceneName();
    // Adds up the three waits: 40 frames until the button showed, 2 until the change began and 90
    // until Game settled give 132.
    answer["frames"] = *shown + *pressed + *frames;
    return answer;
}

}  // namespace Vorn::Cli
