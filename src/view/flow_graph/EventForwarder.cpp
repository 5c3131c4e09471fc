/*
 * Passes a scene event on as a flow-graph signal, with this object as sender and the target looked
 * up only when the event fires.
 */
#include "view/flow_graph/EventForwarder.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/flowgraph/SignalDefinition.h"
#include "platform/log/Log.h"

namespace Vorn::View::FlowGraph {

void EventForwarder::OnFunction() {
    if (!Signal) {
        Platform::Log::Warning("EventForwarder on {0} has no signal", GetGameObject().Name());
        return;
    }
    Signal->Raise(&GetGameObject(), Target.Get(), Global);
}

}  // namespace Vorn::View::FlowGraph
