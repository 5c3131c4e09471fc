#include "game/SpinFlow.h"

#include "game/CombinationFeedbackFlow.h"
#include "model/SceneTransitionStatus.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/RequiredParts.h"
#include "view/slot_machine/BetView.h"
#include "view/slot_machine/SlotMachine.h"

#include <fmt/format.h>

namespace Vorn::Content {

using Platform::FlowGraph::SignalEvent;

SpinFlow::SpinFlow(Platform::FlowGraph::FlowSignalHub& hub, const SlotSignals& signals, const Parts& parts)
    : Flow(hub), _signals(signals), _parts(parts) {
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
    _pending = true;
    Update(0.0f);
}

void SpinFlow::Update(float) {
    if (!_pending) return;
    if (_parts.transitions->IsInTransition()) {
        _pending = false;
        return;
    }
    if (_parts.feedback->IsPlaying()) return;
    _pending = false;
    _parts.machine->StartSpinReels();
}

void SpinFlow::ShowBet() {
    _parts.betLabel->SetText(fmt::format("BET x{0}", _parts.bet->CurrentModificator()));
    _parts.maxBetLabel->SetText(fmt::format("MAX x{0}", _parts.bet->MaxModificator()));
}

}  // namespace Vorn::Content
