/*
 * Turns spin requests into reel starts through a single pending flag. A request raises the flag
 * and at once runs the same checks that Update repeats later, so a request that has to wait is
 * retried without a second signal. The checks end in a dropped request, an out-of-energy hint or
 * StartSpinReels. The hint's countdown runs on the same Update, while the bet labels are refreshed
 * apart from this path, by the modificator signals.
 */
#include "game/SpinFlow.h"

#include "game/CombinationFeedbackFlow.h"
#include "model/SceneTransitionStatus.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/RequiredParts.h"
#include "view/slot_machine/BetView.h"
#include "view/slot_machine/SlotMachine.h"
#include "view/slot_machine/SpinView.h"
#include "view/ui/SpinButton.h"

#include <fmt/format.h>

#include <cmath>

namespace Vorn::Content {

using Platform::FlowGraph::SignalEvent;

SpinFlow::SpinFlow(Platform::FlowGraph::FlowSignalHub& hub, const SlotSignals& signals, const Parts& parts)
    : Flow(hub), _signals(signals), _parts(parts) {
    // The optional parts are left out of this list, so their uses below test for null.
    Platform::FlowGraph::RequiredParts("SpinFlow")
        .Need("machine", _parts.machine)
        .Need("bet", _parts.bet)
        .Need("betButton", _parts.betButton)
        .Need("betLabel", _parts.betLabel)
        .Need("maxBetLabel", _parts.maxBetLabel)
        .Need("feedback", _parts.feedback)
        .Need("transitions", _parts.transitions)
        .Check();
}

void SpinFlow::Awake() {
    OnGlobal(*_signals.spinButtonPushed, [this](const SignalEvent&) { OnSpinRequested(); });
    _onBetButton = _parts.betButton->Clicked().Subscribe([this] { _parts.bet->SetNextModificator(); });
    OnGlobal(*_signals.betModificatorChanged, [this](const SignalEvent&) { ShowBet(); });
    OnGlobal(*_signals.betMaxModificatorChanged, [this](const SignalEvent&) { ShowBet(); });
}

void SpinFlow::OnSpinRequested() {
    // Several requests made during one wait collapse into this flag and give one spin.
    _pending = true;
    // Zero time lets an unblocked spin start within the signal's handling without shortening the
    // hint's countdown.
    Update(0.0f);
}

void SpinFlow::Update(float frameTime) {
    ShowNoEnergy(frameTime);
    if (!_pending) return;
    if (_parts.transitions->IsInTransition()) {
        _pending = false;
        return;
    }
    if (_parts.feedback->IsPlaying()) return;
    _pending = false;
    // While the reels still turn, a request goes on to the machine even without energy, so the
    // hint doesn't appear during a running spin.
    if (_parts.energy && !_parts.energy->CanSpin() && !_parts.machine->IsSpinning()) {
        if (_parts.spinButton && _parts.spinButton->IsInAutoSpinMode()) _parts.spinButton->BlockAutoSpin();
        _noEnergyLeft = NoEnergySeconds;
        ShowNoEnergy(0.0f);
        return;
    }
    _parts.machine->StartSpinReels();
}

void SpinFlow::ShowNoEnergy(float frameTime) {
    if (!_parts.noEnergy || !_parts.noEnergyText) return;
    if (_noEnergyLeft <= 0.0f) return;
    _noEnergyLeft -= frameTime;
    if (_noEnergyLeft <= 0.0f || (_parts.energy && _parts.energy->CanSpin())) {
        _noEnergyLeft = 0.0f;
        _parts.noEnergy->SetActive(false);
        return;
    }
    // Rounding up keeps a started second visible: 61.2 s becomes 62 and reads 1:02, and 0.3 s
    // reads 0:01.
    const int seconds = _parts.energy ? static_cast<int>(std::ceil(_parts.energy->TimeUntilRegen())) : 0;
    _parts.noEnergyText->SetText(fmt::format("OUT OF ENERGY! NEXT SPIN IN {0}:{1:02}", seconds / 60, seconds % 60));
    _parts.noEnergy->SetActive(true);
}

void SpinFlow::ShowBet() {
    _parts.betLabel->SetText(fmt::format("BET x{0}", _parts.bet->CurrentModificator()));
    _parts.maxBetLabel->SetText(fmt::format("MAX x{0}", _parts.bet->MaxModificator()));
}

}  // namespace Vorn::Content
