/*
 * Keeps the counters in step with the game by reading the amounts from the views when a signal
 * says they changed; the signal's own data is not used. Start shows the first values without
 * counting, the handlers set up in Awake refresh them, and Update polls the regeneration time,
 * which depends on the clock.
 */
#include "game/HudFlow.h"

#include "game/CountingText.h"
#include "game/Pulse.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/RequiredParts.h"
#include "view/ResourceView.h"
#include "view/slot_machine/SpinView.h"

#include <fmt/format.h>

namespace Vorn::Content {

using Platform::FlowGraph::SignalEvent;

HudFlow::HudFlow(Platform::FlowGraph::FlowSignalHub& hub, const SlotSignals& signals, const Parts& parts)
    : Flow(hub), _signals(signals), _parts(parts) {
    Platform::FlowGraph::RequiredParts("HudFlow")
        .Need("resources", _parts.resources)
        .Need("energy", _parts.energy)
        .Need("coins", _parts.coins)
        .Need("bonusEnergy", _parts.bonusEnergy)
        .Need("regenTimer", _parts.regenTimer)
        .Need("frenzyBanner", _parts.frenzyBanner)
        .Check();
}

void HudFlow::Awake() {
    // The signal pointers are dereferenced here, so they must be set before Awake runs.
    OnGlobal(*_signals.moneyAmountChanged,
             [this](const SignalEvent&) { _parts.coins->CountTo(_parts.resources->CoinAmount(), CountSeconds); });
    OnGlobal(*_signals.energyAmountChanged, [this](const SignalEvent&) { ShowEnergy(); });
    // A new spin settles the count of the last win: the reels have the stage now.
    OnGlobal(*_signals.startedSpinning, [this](const SignalEvent&) { _parts.coins->Show(_parts.coins->Target()); });
    OnGlobal(*_signals.triggerFrenzy, [this](const SignalEvent&) { StartRoutine(AnnounceFrenzy()); });
    _parts.frenzyBanner->SetActive(false);
}

void HudFlow::Start() {
    _parts.coins->Show(_parts.resources->CoinAmount());
    ShowEnergy();
}

void HudFlow::Update(float) { ShowRegenTimer(); }

void HudFlow::ShowEnergy() {
    const int32_t bonus = _parts.energy->BonusEnergy();
    // A bonus of zero or less clears the text instead of showing +0 BONUS.
    _parts.bonusEnergy->SetText(bonus > 0 ? fmt::format("+{0} BONUS", bonus) : std::string());
    ShowRegenTimer();
}

void HudFlow::ShowRegenTimer() {
    // Rewritten only when the shown second changes: a text change costs an allocation.
    int64_t seconds = -1;
    // Rounded up to whole seconds: 4001 ms gives 5 and 4000 ms gives 4, so 0:00 appears only once
    // no time is left. An overdue time is held at 0, which keeps -1 free for the full state.
    if (_parts.energy->CanRegenerate())
        seconds = std::max<int64_t>(0, (_parts.energy->TimeSpanUntilRegen().count() + 999) / 1000);
    // The field starts at -2, which no result equals, so the first call always writes the text.
    if (seconds == _shownRegenSeconds) return;
    _shownRegenSeconds = seconds;
    // 299 seconds read 4:59 and 65 read 1:05.
    if (seconds < 0) _parts.regenTimer->SetText("ENERGY FULL");
    else _parts.regenTimer->SetText(fmt::format("+1 ENERGY IN {0}:{1:02}", seconds / 60, seconds % 60));
}

Platform::Engine::Routine HudFlow::AnnounceFrenzy() {
    _parts.frenzyBanner->SetActive(true);
    // The pulse is optional: a banner without one is simply shown.
    if (auto* pulse = _parts.frenzyBanner->GetComponent<Pulse>()) pulse->Play(0.5f, 4);
    co_await Platform::Engine::WaitForSeconds{FrenzyBannerSeconds};
    _parts.frenzyBanner->SetActive(false);
}

}  // namespace Vorn::Content
