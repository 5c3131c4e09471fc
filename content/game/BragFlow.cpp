/*
 * Turns clicks on the brag buttons into calls on the BragView. The latest combination signal sets
 * both the remembered category and the visibility of the combo button, so a click brags about the
 * combination that made the button appear. The frenzy and level-up buttons need no such state and
 * call the view directly.
 */
#include "game/BragFlow.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/flowgraph/RequiredParts.h"
#include "platform/flowgraph/SignalEvent.h"
#include "view/flow_graph/signals/SlotMachineCombo.h"
#include "view/slot_machine/BragView.h"
#include "vocabulary/TargetCombo.h"

namespace Vorn::Content {

using Platform::FlowGraph::SignalEvent;
using Tables::ComboCategories;

BragFlow::BragFlow(Platform::FlowGraph::FlowSignalHub& hub, const SlotSignals& signals, Parts parts)
    : Flow(hub), _signals(signals), _parts(parts) {
    Platform::FlowGraph::RequiredParts("BragFlow").Need("brag", _parts.brag).Check();
}

void BragFlow::Awake() {
    auto* brag = _parts.brag;
    // Without a combo button the combination signal is not listened to either, since its handler
    // dereferences the button.
    if (_parts.combo) {
        _onCombo = _parts.combo->Clicked().Subscribe([this, brag] {
            // The else needs no check for Attack: the handler below hides the button for
            // everything but Attack and Raid.
            if (_combo == ComboCategories::Raid) brag->BragRaid();
            else brag->BragAttack();
        });
        OnGlobal(*_signals.slotMachineCombo, [this](const SignalEvent& e) {
            const auto* raised = e.Payload<View::FlowSignals::SlotMachineCombo>();
            if (!raised) return;
            _combo = raised->combo.Category;
            _parts.combo->GetGameObject().SetActive(_combo == ComboCategories::Attack || _combo == ComboCategories::Raid);
        });
    }
    if (_parts.frenzy) _onFrenzy = _parts.frenzy->Clicked().Subscribe([brag] { brag->BragFrenzy(); });
    if (_parts.levelUp) _onLevelUp = _parts.levelUp->Clicked().Subscribe([brag] { brag->BragLevelup(); });
}

}  // namespace Vorn::Content
