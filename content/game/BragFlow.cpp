#include "game/BragFlow.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/flowgraph/SignalEvent.h"
#include "view/slot_machine/BragView.h"
#include "vocabulary/TargetCombo.h"

namespace Vorn::Content {

using Platform::FlowGraph::SignalEvent;
using Tables::ComboCategories;

void BragFlow::Awake() {
    auto* brag = _parts.brag;
    if (_parts.combo) {
        _onCombo = _parts.combo->Clicked().Subscribe([this, brag] {
            if (_combo == ComboCategories::Raid) brag->BragRaid();
            else brag->BragAttack();
        });
        OnGlobal(*_signals.slotMachineCombo, [this](const SignalEvent& e) {
            const auto* combo = e.Arg<Controller::TargetCombo>(0);
            if (!combo) return;
            _combo = combo->Category;
            _parts.combo->GetGameObject().SetActive(_combo == ComboCategories::Attack || _combo == ComboCategories::Raid);
        });
    }
    if (_parts.frenzy) _onFrenzy = _parts.frenzy->Clicked().Subscribe([brag] { brag->BragFrenzy(); });
    if (_parts.levelUp) _onLevelUp = _parts.levelUp->Clicked().Subscribe([brag] { brag->BragLevelup(); });
}

}  // namespace Vorn::Content
