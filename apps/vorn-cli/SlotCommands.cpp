/*
 * Plays the slot machine through its real buttons and prepares its results. A spin or a bet change
 * checks that the machine is shown, subscribes to the signals it expects, taps, and runs frames
 * until they arrive. A spin is followed in two waits that share one budget: the tap taking effect,
 * then the reels' stop, the combination's action and a settled scene. The queue commands only hand
 * a combination or a payout to a controller and run no frames.
 */
#include "vorn-cli/Handlers.h"

#include "controller/PaylineRewardController.h"
#include "controller/PaylineTargetController.h"
#include "controller/SpinController.h"
#include "model/IBets.h"
#include "model/IEnergy.h"
#include "model/Payline.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/signals/SignalHub.h"
#include "signals/BetModificatorChanged.h"
#include "signals/ExecuteAction.h"
#include "signals/SlotMachineStoppedSpinning.h"
#include "view/SceneStage.h"
#include "view/SceneTransition.h"
#include "view/slot_machine/BetView.h"
#include "view/slot_machine/SlotMachine.h"
#include "view/ui/SpinButton.h"
#include "vorn-cli/FrameBudgets.h"
#include "vorn-cli/GameViews.h"
#include "vorn-cli/Request.h"
#include "vorn-cli/Session.h"

#include <limits>

namespace Vorn::Cli {

namespace {

// Why the slot machine takes no spin now, or empty when it does.
std::string SpinRefusal(Session& session) {
    // The order of the tests picks the reason given: a machine that is turning while the energy is
    // used up reports the reels, not the energy.
    auto* machine = GameViews::Machine(session);
    if (!machine || !GameViews::SpinButton(session)) return "spin needs the Game scene's slot machine";
    // Without a stage switch this test is passed over. A switch still in transition refuses the
    // spin even when SlotMachine is already the current stage.
    if (auto* stage = GameViews::StageSwitch(session);
        stage && (stage->IsInTransition() || stage->CurrentStage() != View::SceneStage::SlotMachine))
        return "the slot machine is not shown (stage switch to SlotMachine first)";
    if (machine->IsSpinning()) return "the reels are turning";
    if (!session.App().Resolve<Controller::SpinController>().CanSpin()) return "no energy";
    return {};
}

}  // namespace

// The start is waited for apart from the end, so a tap without effect fails after the short Tap
// budget instead of the whole Spin budget.
Answer HandleSpin(Session& session, Request&) {
    if (auto refusal = SpinRefusal(session); !refusal.empty()) return Fail(refusal);
    auto& app = session.App();
    auto& energy = app.Resolve<Model::IEnergy>();
    // Read before the tap: the value goes into the answer, and a change from it is one of the
    // signs that the spin began.
    const int32_t energyBefore = energy.CurrentEnergy();
    const int32_t bet = app.Resolve<Model::IBets>().CurrentModificator();

    // The road's two ends: the reels' stop (app-wide) and the combination's action (Game scene).
    bool stopped = false;
    bool executed = false;
    auto onStopped = app.Resolve<Platform::Signals::SignalHub>().Subscribe<Signals::SlotMachineStoppedSpinning>(
        [&stopped] { stopped = true; });
    // The scene's hub is resolved before the tap, since the action may lead to another scene and
    // SceneContainer() would then give a different container.
    auto onExecuted = session.SceneContainer()->Resolve<Platform::Signals::SignalHub>().Subscribe<Signals::ExecuteAction>(
        [&executed] { executed = true; });

    // The result of the tap is not looked at; the wait that follows decides whether it worked.
    GameViews::Tap(session, GameViews::SpinButton(session)->GetGameObject());
    const auto started = session.RunUntil(
        [&] {
            // Looked up again at each test, because the machine may be gone once a scene switch
            // begins.
            auto* machine = GameViews::Machine(session);
            return stopped || executed || energy.CurrentEnergy() != energyBefore || (machine && machine->IsSpinning());
        },
        FrameBudgets::Tap);
    // A count of 0 means a sign held before any frame was run, which is not accepted as a start.
    if (!started || *started == 0) return Fail("the tap on the spin button started no spin");

    // All three must hold together, so the next command finds a settled scene. The frames of the
    // first wait are taken off the budget: a start after 3 frames leaves FrameBudgets::Spin - 3.
    const auto ended = session.RunUntil([&] { return stopped && executed && session.SceneSettled(); },
                                        FrameBudgets::Spin - *started);
    if (!ended) {
        // Names the first step that is missing. With the reels stopped and no action seen, the
        // message says that the action never ran; the scene switch is blamed only when both
        // signals came.
        return Fail(std::string("the spin did not end within ") + std::to_string(FrameBudgets::Spin) + " frames (" +
                    (!stopped ? "the reels still turn" : !executed ? "its action never ran" : "its scene switch hangs") +
                    ")");
    }
    Answer answer = Ok();
    answer["combination"] = CombinationJson(app.Resolve<Model::Payline>().LastCombination());
    answer["payout"] = PayoutJson(app.Resolve<Controller::PaylineRewardController>().LastResourcePayout());
    answer["energyBefore"] = energyBefore;
    answer["energyAfter"] = energy.CurrentEnergy();
    answer["bet"] = bet;
    answer["scene"] = session.SceneName();
    // Both waits are added: 3 frames to the start and 240 to the end give 243.
    answer["frames"] = *started + *ended;
    return answer;
}

// The answer is read back from Payline and not copied from the request, so it shows what the model
// holds after the controller's call.
Answer HandleQueue(Session& session, Request& request) {
    const auto category = request.Name<Tables::ComboCategories>("category");
    const auto amount = request.Name<Tables::ComboValues>("amount");
    const auto isEvent = request.Bool("isEvent");
    if (!request.Ok()) return Fail(request.Error());
    auto& app = session.App();
    app.Resolve<Controller::PaylineTargetController>().SetQueuedCombination(
        Controller::TargetCombo{*category, *isEvent, *amount});
    Answer answer = Ok();
    answer["combination"] = CombinationJson(app.Resolve<Model::Payline>().QueuedCombination());
    return answer;
}

Answer HandleQueuePayout(Session& session, Request& request) {
    const auto resource = request.Name<Model::GameResources>("resource");
    // The bounds keep the amount between 0 and 2147483647, so the cast to int32_t below loses
    // nothing.
    const auto amount = request.Int("amount", 0, std::numeric_limits<int32_t>::max());
    if (!request.Ok()) return Fail(request.Error());
    session.App().Resolve<Controller::PaylineRewardController>().SetQueuedPayout(*resource,
                                                                                  static_cast<int32_t>(*amount));
    return Ok();
}

Answer HandleBet(Session& session, Request&) {
    auto* view = GameViews::Find<View::SlotMachine::BetView>(session, "Game");
    if (!view) return Fail("the bet button is in the Game scene");
    if (auto* stage = GameViews::StageSwitch(session);
        stage && (stage->IsInTransition() || stage->CurrentStage() != View::SceneStage::SlotMachine))
        return Fail("the slot machine is not shown (stage switch to SlotMachine first)");
    auto& app = session.App();
    bool changed = false;
    // Subscribed before the tap, so a change made during the tap itself is not missed; the wait
    // then ends with 0 frames.
    auto onChanged = app.Resolve<Platform::Signals::SignalHub>().Subscribe<Signals::BetModificatorChanged>(
        [&changed] { changed = true; });
    if (!GameViews::Tap(session, view->GetGameObject())) return Fail("the bet button is not shown");
    // Success needs the signal, not just a tap: a button that is shown but changes nothing ends
    // here as a failure.
    if (!session.RunUntil([&changed] { return changed; }, FrameBudgets::Tap))
        return Fail("the tap on the bet button changed no bet");
    const auto& bets = app.Resolve<Model::IBets>();
    Answer answer = Ok();
    answer["bet"] = bets.CurrentModificator();
    answer["betIndex"] = bets.ModificatorBracketIndex();
    return answer;
}

}  // namespace Vorn::Cli
