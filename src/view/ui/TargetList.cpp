/*
 * Makes a clicked friend the target, asks for a refresh and raises ClickedSignal when that
 * answers, if the list's object still exists. Init has to come first; it sets both pointers, so
 * checking _targets covers _target too.
 */
#include "view/ui/TargetList.h"

#include "controller/ITargetController.h"
#include "model/ITargetData.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/flowgraph/SignalDefinition.h"
#include "platform/log/Log.h"
#include "utility/FlowGraphSignalExtensions.h"

namespace Vorn::View::UI {

void TargetList::Init(Controller::ITargetController& targets, Model::ITargetData& target) {
    _targets = &targets;
    _target = &target;
}

void TargetList::OnEntryClicked(const std::string& fbId) {
    if (!_targets) {
        Platform::Log::Warning("TargetList used before Init");
        return;
    }
    if (fbId == _target->Id()) return;
    _targets->SetFriendTarget(fbId);
    // The fetch answers in a later frame: by then the scene (and this list) may be gone.
    Platform::Engine::ObjectRef self(GetGameObject());
    // Copied to a local so that the callback does not read the member through a list that may be
    // gone.
    const Platform::FlowGraph::SignalDefinition* clicked = ClickedSignal;
    _targets->RefreshTarget([self, clicked] {
        if (self.Get()) Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(clicked);
    });
}

}  // namespace Vorn::View::UI
