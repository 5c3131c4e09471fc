/*
 * Compares the stage switch with the last known state at each update and acts only on a change.
 */
#include "game/SlotStageFlow.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/flowgraph/RequiredParts.h"
#include "view/SceneStage.h"
#include "view/SceneTransition.h"
#include "view/ui/SpinButton.h"

namespace Vorn::Content {

SlotStageFlow::SlotStageFlow(Platform::FlowGraph::FlowSignalHub& hub, Parts parts)
    : Flow(hub), _parts(std::move(parts)) {
    Platform::FlowGraph::RequiredParts("SlotStageFlow")
        .Need("spinButton", _parts.spinButton)
        .Need("slotMachineOnly", _parts.slotMachineOnly)
        .Check();
}

void SlotStageFlow::Update(float) {
    if (!_parts.stages) return;
    const bool show = !_parts.stages->IsInTransition() && _parts.stages->CurrentStage() == View::SceneStage::SlotMachine;
    // `_shown` starts as true, so a scene that opens on another stage hides the controls at the
    // first update.
    if (show == _shown) return;
    _shown = show;
    // Auto-spin pauses before the objects are hidden and resumes only after they are active again.
    if (!show && _parts.spinButton) _parts.spinButton->PauseAutoSpin();
    for (auto* object : _parts.slotMachineOnly) object->SetActive(show);
    if (show && _parts.spinButton) _parts.spinButton->ResumeAutoSpin();
}

}  // namespace Vorn::Content
