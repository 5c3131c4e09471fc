/*
 * Hands a flow's handlers to the hub inside a guarding wrapper and keeps every returned
 * subscription in one list, which OnDestroy empties.
 */
#include "platform/flowgraph/Flow.h"

#include "platform/engine/scene/GameObject.h"

namespace Vorn::Platform::FlowGraph {

// The wrapper captures this, so it must not outlive the flow. The state is tested at each raise: a
// signal that comes while the flow is disabled is dropped, not queued.
FlowSignalHub::Handler Flow::Guard(FlowSignalHub::Handler handler) {
    return [this, handler = std::move(handler)](const SignalEvent& event) {
        if (IsActiveAndEnabled()) handler(event);
    };
}

void Flow::OnGlobal(const SignalDefinition& signal, FlowSignalHub::Handler handler) {
    _subscriptions.push_back(_hub.ListenGlobal(signal, Guard(std::move(handler))));
}

void Flow::OnGlobal(std::string_view name, FlowSignalHub::Handler handler) {
    _subscriptions.push_back(_hub.ListenGlobal(name, Guard(std::move(handler))));
}

void Flow::OnReceived(const SignalDefinition& signal, FlowSignalHub::Handler handler) {
    _subscriptions.push_back(_hub.ListenAsReceiver(signal, GetGameObject(), Guard(std::move(handler))));
}

void Flow::OnReceived(std::string_view name, FlowSignalHub::Handler handler) {
    _subscriptions.push_back(_hub.ListenAsReceiver(name, GetGameObject(), Guard(std::move(handler))));
}

}  // namespace Vorn::Platform::FlowGraph
