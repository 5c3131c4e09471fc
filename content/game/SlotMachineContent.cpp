/*
 * Builds the reels, payline, frame dressing and guns, has the controls and feedback built in their
 * own places, and joins all of them to the flows. The work runs in two steps. BuildSlotMachine
 * creates the objects and views at once, then registers an injection that, once it gets the
 * container, defines the signals, gives them to the views and adds the flows. The parts pass
 * between the steps as bundles of plain pointers, so the scene objects behind them must still
 * exist when the injection runs.
 */
#include "game/SlotMachineContent.h"

#include "common/Widgets.h"
#include "controller/IRandom.h"
#include "controller/SlotMachineController.h"
#include "controller/SpinController.h"
#include "game/CombinationFeedbackFlow.h"
#include "game/HudFlow.h"
#include "game/Pulse.h"
#include "game/SlotControlsContent.h"
#include "game/SlotFeedbackContent.h"
#include "game/SlotSignals.h"
#include "game/SlotStageFlow.h"
#include "game/SpinFlow.h"
#include "game/ToastFlow.h"
#include "installer/GameAssets.h"
#include "installer/SceneWiring.h"
#include "model/Payline.h"
#include "model/SceneTransitionStatus.h"
#include "platform/di/Container.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "tables/ISymbolHelper.h"
#include "tables/ReelTuning.h"
#include "view/CoinEventsTracker.h"
#include "view/SceneTransition.h"
#include "view/slot_machine/BetView.h"
#include "view/slot_machine/FrenzyView.h"
#include "view/slot_machine/PaylineRewardView.h"
#include "view/slot_machine/Reel.h"
#include "view/slot_machine/SlotMachine.h"
#include "view/slot_machine/SlotMachineFrame.h"
#include "view/slot_machine/SpinView.h"
#include "view/slot_machine/SymbolObject.h"
#include "view/slot_machine/ToastView.h"
#include "view/ui/SpinButton.h"

#include <array>
#include <string>

namespace Vorn::Content {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Scene;
using View::SlotMachine::Reel;
using W = Widgets;

namespace {

// The frame picture's metal border, as a share of its size: the reels' window lies inside it.
constexpr float FrameBorder = 22.0f / 256.0f;
// The spacing exceeds the width, so 133 - 124 leaves a gap of 9 between neighbouring reels. All
// three together span 2 * 133 + 124 = 390.
constexpr float ReelWidth = 124.0f;
constexpr float ReelSpacing = 133.0f;  // between the reels' centres
// Multiplied by a reel's symbol height this gives the height of its masked area: a symbol height
// of 100 makes the reel 300 high.
constexpr float VisibleRows = 3.0f;
// A symbol's picture as a share of the spacing, so neighbours do not touch.
constexpr float SymbolSize = 0.84f;
// Shared by the line and the markers at its two ends, so that they read as one piece.
const Color PaylineRed = Color::FromBytes(230, 40, 40, 235);

// Holds what BuildReels hands on to the later steps. The pointers refer to objects and components
// in the scene and own nothing.
struct MachineParts {
    View::SlotMachine::SlotMachine* machine = nullptr;
    std::array<Reel*, 3> reels{};
    GameObject* paylineGlow = nullptr;
};


// One symbol of a strip: its picture, kept square, and its swell for wins.
Platform::Engine::ObjectTemplate SymbolTemplate(float spacing) {
    // The size is worked out now and captured by value, because the template is called after this
    // function has returned. A spacing of 100 gives a picture of 84 by 84.
    return [size = spacing * SymbolSize](GameObject& symbol) {
        symbol.SetName("Symbol");
        symbol.Transform().SetSizeDelta({size, size});
        auto& image = symbol.AddComponent<Platform::Engine::Image>();
        image.SetPreserveAspect(true);
        // Keeps the symbols out of pointer hits, so a touch on a strip is not taken by a moving
        // picture.
        image.SetRaycastTarget(false);
        symbol.AddComponent<View::SlotMachine::SymbolObject>();
        symbol.AddComponent<Pulse>(0.18f);
    };
}

// Creates the reels first and the glow, line and markers after them, an order that matters because
// the later ones must lie over the strips. The tuning entries are indexed without a check here, so
// the caller must have made sure that there is one for each reel.
MachineParts BuildReels(Scene& scene, Installer::SceneWiring& wiring, GameObject& place,
                        const Tables::ReelTuning& tuning) {
    MachineParts made;
    // The anchors cut the border off on all four sides: 22 / 256 is about 0.086, so the window
    // runs from 0.086 to 0.914 of the place in both directions.
    GameObject& window = W::Area(scene, &place, "Window", {FrameBorder, FrameBorder}, {1.0f - FrameBorder, 1.0f - FrameBorder});
    W::Picture(window, "white").SetColor(Color::FromBytes(26, 18, 34));

    for (size_t i = 0; i < made.reels.size(); ++i) {
        // Each reel has its own entry, so the strips may differ in symbol height and in timing.
        const Tables::ReelSettings& settings = tuning.Reels[i];
        GameObject& object = W::At(scene, &window, "Reel" + std::to_string(i), {0.5f, 0.5f},
                                   {ReelWidth, settings.SymbolHeight * VisibleRows});
        // Centres the row on the middle reel: indexes 0, 1 and 2 give x = -133, 0 and 133. The
        // cast comes before the subtraction because an unsigned 0 - 1 would wrap round to a huge
        // number.
        object.Transform().SetAnchoredPosition({ReelSpacing * (static_cast<float>(i) - 1.0f), 0.0f});
        W::Picture(object, "reel_drum");
        object.AddComponent<Platform::Engine::RectMask>();
        Reel& reel = object.AddComponent<Reel>();
        // The tuning and the symbol template are set before the reel is handed over for injection,
        // so Init finds them in place whenever it runs.
        ApplyTuning(reel, settings);
        reel._symbolTemplate = SymbolTemplate(settings.SymbolHeight);
        wiring.Inject(reel, &Reel::Init);
        made.reels[i] = &reel;
    }

    // The win row lights up behind the payline; both are drawn over the strips.
    const float rowHeight = tuning.Reels[1].SymbolHeight;
    // As wide as the three reels together, 390, and as high as one symbol of the middle reel,
    // whose tuning stands for the whole row.
    made.paylineGlow = &W::At(scene, &window, "PaylineGlow", {0.5f, 0.5f}, {2.0f * ReelSpacing + ReelWidth, rowHeight});
    W::Picture(*made.paylineGlow, "white").SetColor(Color::FromBytes(255, 214, 80, 70));
    // Starts hidden. The pointer goes on to CombinationFeedbackFlow with the other feedback parts.
    made.paylineGlow->SetActive(false);
    GameObject& payline = W::Area(scene, &window, "Payline", {0.0f, 0.5f}, {1.0f, 0.5f});
    // The anchors stretch over the full width but meet at half height. The 0 therefore adds
    // nothing to the width, while the 4 is the line's whole thickness.
    payline.Transform().SetSizeDelta({0.0f, 4.0f});
    W::Picture(payline, "white").SetColor(PaylineRed);
    for (float side : {0.0f, 1.0f}) {
        GameObject& marker = W::At(scene, &window, side == 0.0f ? "PaylineLeft" : "PaylineRight", {side, 0.5f}, {16.0f, 16.0f});
        // Turns the square onto its corner, which makes it a diamond about 16 * 1.41 = 22.6
        // across.
        marker.Transform().SetLocalRotation({0.0f, 0.0f, 45.0f});
        W::Picture(marker, "white").SetColor(PaylineRed);
    }

    // The machine sits on the place itself, not on the window, and gets its reels from left to
    // right before injection, so Init can count on them.
    made.machine = &place.AddComponent<View::SlotMachine::SlotMachine>();
    made.machine->_reels = {made.reels[0], made.reels[1], made.reels[2]};
    wiring.Inject(*made.machine, &View::SlotMachine::SlotMachine::Init);
    return made;
}

// The frame takes the territory's machine's material, the two guns below it its gun colour.
void DressFrame(Scene& scene, Installer::SceneWiring& wiring, GameObject& reelsPlace, GameObject& machine) {
    // The picture to dress belongs to the parent of the reels' place. If that parent has no Image,
    // `_frame` stays null and no sprite is set, but the guns are still made.
    auto& frame = reelsPlace.AddComponent<View::SlotMachine::SlotMachineFrame>();
    if (GameObject* frameObject = reelsPlace.Parent()) {
        frame._frame = frameObject->GetComponent<Platform::Engine::Image>();
        if (frame._frame) frame._frame->SetSprite(scene.Services().sprites, "slot_frame");
    }
    // The anchors 0.19 and 0.81 lie equally far from the middle, 0.31 each, so the pair stays
    // symmetric at any screen width.
    GameObject& left = W::At(scene, &machine, "GunLeft", {0.19f, 0.258f}, {150.0f, 75.0f});
    frame._gunLeft = &W::Picture(left, "gun");
    GameObject& right = W::At(scene, &machine, "GunRight", {0.81f, 0.258f}, {150.0f, 75.0f});
    right.Transform().SetLocalScale({-1.0f, 1.0f, 1.0f});  // mirrored: both point at the machine's middle
    frame._gunRight = &W::Picture(right, "gun");
    wiring.Inject(frame, &View::SlotMachine::SlotMachineFrame::Init);
}

}  // namespace

// Covers just the fields that come from the tuning. The symbol template is not among them:
// BuildReels sets it separately.
void ApplyTuning(View::SlotMachine::Reel& reel, const Tables::ReelSettings& s) {
    reel._maxRotation = s.MaxRotation;
    reel._symbolHeight = s.SymbolHeight;
    reel._totalSpinDuration = s.TotalSpinDuration;
    reel._direction = s.Direction;
    reel._startSpinDuration = s.StartSpinDuration;
    reel._startDelay = s.StartDelay;
    reel._startDelayDeviation = s.StartDelayDeviation;
    reel._constSpinVelocity = s.ConstSpinVelocity;
    reel._stopSpinDuration = s.StopSpinDuration;
    reel._minStopSpinVelocity = s.MinStopSpinVelocity;
}

// Makes its checks before it creates anything, so a failure leaves the scene as it was and returns
// an object whose pointers are all null. Callers have to expect that.
SlotMachineObjects BuildSlotMachine(Scene& scene, Installer::SceneWiring& wiring, const Installer::GameAssets& assets) {
    // Each lookup passes a null on to the next, so testing `reelsPlace` alone also covers the
    // stage and the machine, and both can be dereferenced further down.
    GameObject* stage = scene.Find("Stage");
    GameObject* machineObject = stage ? stage->FindChild("SlotMachine") : nullptr;
    GameObject* reelsPlace = machineObject ? machineObject->FindChild("Frame/Reels") : nullptr;
    GameObject* controlsPlace = scene.Find("SpinButton");
    GameObject* feedbackPlace = scene.Find("Feedback");
    if (!reelsPlace || !controlsPlace || !feedbackPlace) {
        Platform::Log::Error("BuildSlotMachine: the Game scene lacks Stage/SlotMachine/Frame/Reels, SpinButton or Feedback");
        return {};
    }
    // BuildReels reads one tuning entry per reel by index, so a wrong count has to stop the build
    // here.
    if (assets.ReelTuning.Reels.size() != Tables::ReelTuning::ReelCount) {
        Platform::Log::Error("BuildSlotMachine: the reel tuning has no entry per reel");
        return {};
    }

    MachineParts machine = BuildReels(scene, wiring, *reelsPlace, assets.ReelTuning);
    DressFrame(scene, wiring, *reelsPlace, *machineObject);
    SlotControls controls = BuildSlotControls(scene, wiring, *controlsPlace);
    SlotFeedback feedback = BuildSlotFeedback(scene, wiring, *feedbackPlace);

    auto* stages = stage->GetComponent<View::SceneTransition>();
    // Asks the machine anew at each call, so the switch sees the current state. The stage may lack
    // this component; SlotStageFlow then gets a null `stages`.
    if (stages) stages->_slotMachineIsSpinning = [view = machine.machine] { return view->IsSpinning(); };

    // The object is made now, but its flows have to wait for the hub and are added in the
    // injection below.
    GameObject& flows = scene.CreateObject("SlotMachineFlows", feedbackPlace);
    SlotMachineObjects made{machine.machine, machine.reels, controls.spinButton};
    // Keeps the address of the combination data rather than a copy, so `assets` must outlive the
    // flow.
    CombinationFeedbackFlow::Parts feedbackParts{feedback.combinations, feedback.reward,
                                                 &assets.PaylineCombinationData, machine.reels,
                                                 machine.paylineGlow, feedback.comboBanner,
                                                 feedback.comboBannerText, feedback.winText};
    // The flows and the views' signal fields need the flow-graph hub of the app-wide container.
    wiring.AddInjection([=, &flows](Platform::DI::Container& c) {
        // BuildSlotMachine's locals may be gone by now. The bundles were therefore captured by
        // value, and `flows` refers to the scene object itself.
        auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
        // One set of definitions serves both sides: the views get theirs first, then the flows are
        // built with the same set, so sender and listener share each signal.
        const SlotSignals s = SlotSignals::Define(hub);
        machine.machine->StartedSpinningSignal = s.startedSpinning;
        machine.machine->StoppedSpinningSignal = s.stoppedSpinning;
        machine.machine->SlotMachineCombo = s.slotMachineCombo;
        controls.spinButton->_pushedButtonSignal = s.spinButtonPushed;
        controls.energy->_energyAmountChangedSignal = s.energyAmountChanged;
        controls.energy->_additionalSpinsSignal = s.additionalSpins;
        controls.bet->_betModificatorChanged = s.betModificatorChanged;
        controls.bet->_betMaxModificatorChanged = s.betMaxModificatorChanged;
        feedback.reward->_playerRewardSignal = s.playerReward;
        feedback.toasts->_energyDrainedToast = s.energyDrainedToast;
        feedback.toasts->_maxBetModificatorToast = s.maxBetModificatorToast;
        feedback.toasts->_attackToast = s.attackToast;
        feedback.toasts->_viewTerritoryToast = s.viewTerritoryToast;
        feedback.coinEvents->_moneyAmountChanged = s.moneyAmountChanged;
        feedback.frenzy->_triggerFrenzySignal = s.triggerFrenzy;

        // Added before SpinFlow, which takes the address of this flow as one of its parts.
        auto& combination = flows.AddComponent<CombinationFeedbackFlow>(hub, s, feedbackParts);
        flows.AddComponent<SpinFlow>(hub, s,
                                     SpinFlow::Parts{machine.machine, controls.bet, controls.betButton,
                                                     controls.betLabel, controls.maxBetLabel, &combination,
                                                     &c.Resolve<Model::SceneTransitionStatus>(), controls.spinButton,
                                                     controls.energy, controls.noEnergy, controls.noEnergyText});
        flows.AddComponent<HudFlow>(hub, s,
                                    HudFlow::Parts{feedback.resources, controls.energy, feedback.coins,
                                                   controls.bonusEnergy, controls.regenTimer, feedback.frenzyBanner});
        flows.AddComponent<ToastFlow>(hub, s, *feedback.toastPanel);
        // Takes no signals, since it polls the stage switch. The list names whole objects to show
        // and hide, which is why the win text is passed as its GameObject.
        flows.AddComponent<SlotStageFlow>(
            hub, SlotStageFlow::Parts{stages, controls.spinButton,
                                      {controls.root, feedback.frenzyBar, feedback.shieldsPanel,
                                       &feedback.winText->GetGameObject()}});
    });
    return made;
}

}  // namespace Vorn::Content
