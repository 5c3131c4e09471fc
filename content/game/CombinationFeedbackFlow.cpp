/*
 * Runs the feedback between the reels' stop and a combination's effects, driven by three global
 * signals. A combination starts the Play routine, which lights the payline, pulses the symbols,
 * waits and then hands the combination to the handler. A reward signal prints the last payout,
 * which Update blanks again when its time is up. The start of the next spin wipes the glow, the
 * banner and the payout through Clear.
 */
#include "game/CombinationFeedbackFlow.h"

#include "game/Pulse.h"
#include "model/ResourcePayout.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/RequiredParts.h"
#include "tables/IPaylineCombinationData.h"
#include "view/ResourceView.h"
#include "view/flow_graph/signals/SlotMachineCombo.h"
#include "view/slot_machine/PaylineCombinationEventHandler.h"
#include "view/slot_machine/PaylineRewardView.h"
#include "view/slot_machine/Reel.h"
#include "view/slot_machine/SymbolObject.h"

#include <algorithm>
#include <fmt/format.h>

namespace Vorn::Content {

using Platform::FlowGraph::SignalEvent;
using Tables::ComboCategories;
using Tables::ComboValues;

CombinationFeedbackFlow::CombinationFeedbackFlow(Platform::FlowGraph::FlowSignalHub& hub, const SlotSignals& signals,
                                                 const Parts& parts)
    : Flow(hub), _signals(signals), _parts(parts) {
    Platform::FlowGraph::RequiredParts("CombinationFeedbackFlow")
        .Need("handler", _parts.handler)
        .Need("reward", _parts.reward)
        .Need("combinationData", _parts.combinationData)
        .Need("reels", _parts.reels)
        .Need("paylineGlow", _parts.paylineGlow)
        .Need("banner", _parts.banner)
        .Need("bannerText", _parts.bannerText)
        .Need("winText", _parts.winText)
        .Check();
}

void CombinationFeedbackFlow::Awake() {
    OnGlobal(*_signals.startedSpinning, [this](const SignalEvent&) { Clear(); });
    OnGlobal(*_signals.slotMachineCombo, [this](const SignalEvent& e) {
        if (const auto* raised = e.Payload<View::FlowSignals::SlotMachineCombo>()) StartRoutine(Play(raised->combo));
    });
    OnGlobal(*_signals.playerReward, [this](const SignalEvent&) { ShowPayout(); });
    // Begins in the same blank state as a new spin, however the objects were left when the scene
    // was built.
    Clear();
}

std::string CombinationFeedbackFlow::Announcement(ComboCategories category) {
    switch (category) {
        case ComboCategories::Attack: return "ATTACK!";
        case ComboCategories::Raid: return "RAID!";
        case ComboCategories::Shield: return "SHIELDS UP!";
        case ComboCategories::Energy: return "ENERGY!";
        case ComboCategories::Bag: return "BIG WIN!";
        case ComboCategories::Coin: return "JACKPOT!";
    }
    // Reached only by a category without a case above.
    return "WIN!";
}

void CombinationFeedbackFlow::Clear() {
    _parts.paylineGlow->SetActive(false);
    _parts.banner->SetActive(false);
    _parts.winText->SetText("");
    _payoutLeft = 0.0f;
}

void CombinationFeedbackFlow::PulseObject(Platform::Engine::GameObject& object, float seconds, int times) {
    if (auto* pulse = object.GetComponent<Pulse>()) pulse->Play(seconds, times);
}

void CombinationFeedbackFlow::PulseMatchingSymbols(const Controller::TargetCombo& combo) {
    const auto& symbols = _parts.combinationData->GetSymbolsOfCombination(combo.Category);
    for (auto* reel : _parts.reels) {
        auto* shown = reel->PaylineSymbol();
        if (!shown || !shown->Sprite()) continue;
        // Symbols are matched by sprite name, so the names in the combination data must equal
        // those of the reels' sprites. With a pair, the reel showing something else is skipped
        // here and stays still.
        if (std::find(symbols.begin(), symbols.end(), shown->Sprite()->Name()) == symbols.end()) continue;
        PulseObject(shown->GetGameObject(), 0.3f, 2);
    }
}

// The combo is taken by value because the routine goes on after the signal's handler has returned,
// when the payload may be gone.
Platform::Engine::Routine CombinationFeedbackFlow::Play(Controller::TargetCombo combo) {
    _playing = true;
    float seconds = ShowSeconds;
    // A single symbol gets no glow and no pulse, but it still waits the 0.6 seconds and runs its
    // effects.
    if (combo.Amount != ComboValues::One) {
        _parts.paylineGlow->SetActive(true);
        PulseMatchingSymbols(combo);
    }
    if (combo.Amount == ComboValues::Three) {
        _parts.bannerText->SetText(Announcement(combo.Category));
        _parts.banner->SetActive(true);
        PulseObject(*_parts.banner, 0.4f, 3);
        seconds = ThreeOfAKindSeconds;
    }
    co_await Platform::Engine::WaitForSeconds{seconds};
    // Only the banner goes here; the payline glow stays lit until Clear runs at the next spin.
    _parts.banner->SetActive(false);
    // Called before the flag drops, so IsPlaying still holds while the effects are being asked
    // for.
    _parts.handler->ContinueCombinationActions(combo);
    _playing = false;
}

void CombinationFeedbackFlow::ShowPayout() {
    const Model::ResourcePayout& payout = _parts.reward->LastPaylinePayout();
    std::string text;
    switch (payout.Resource) {
        case Model::GameResources::Coin:
            if (payout.Payout > 0) text = fmt::format("+{0}", View::ResourceView::CoinFormat(payout.Payout));
            break;
        case Model::GameResources::Shield:
            text = fmt::format("+{0} SHIELD{1}", payout.Payout, payout.Payout == 1 ? "" : "S");
            break;
        case Model::GameResources::Energy: text = fmt::format("+{0} SPINS", payout.Payout); break;
        case Model::GameResources::Revenge: text = fmt::format("+{0} REVENGE", payout.Payout); break;
        case Model::GameResources::None: break;
    }
    // Written even when empty, so that a reward with nothing to show removes the text of the one
    // before.
    _parts.winText->SetText(text);
    if (text.empty()) return;
    PulseObject(_parts.winText->GetGameObject(), 0.35f, 2);
    _payoutLeft = PayoutSeconds;
}

void CombinationFeedbackFlow::Update(float frameTime) {
    // Zero or less means no payout is being timed. From 3 seconds, frames of 0.5 blank the text on
    // the sixth.
    if (_payoutLeft <= 0.0f) return;
    _payoutLeft -= frameTime;
    if (_payoutLeft <= 0.0f) _parts.winText->SetText("");
}

}  // namespace Vorn::Content
