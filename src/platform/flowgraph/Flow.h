#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/scene/Component.h"
#include "platform/flowgraph/FlowSignalHub.h"

#include <string_view>
#include <vector>

namespace Vorn::Platform::FlowGraph {

// The base of the flow classes under content/ (the C++ stand-ins for editor flow graphs): a
// component that listens to flow-graph signals globally or as the receiver (its own object).
// Its handlers run only while it is active and enabled, and its subscriptions end when it is
// destroyed. Subscribe in Awake (the object is known from then on).
class Flow : public Engine::Component {
public:
    explicit Flow(FlowSignalHub& hub) : _hub(hub) {}

protected:
    FlowSignalHub& Hub() const { return _hub; }

    void OnGlobal(const SignalDefinition& signal, FlowSignalHub::Handler handler);
    void OnGlobal(std::string_view name, FlowSignalHub::Handler handler);
    // Raises toward this flow's object.
    void OnReceived(const SignalDefinition& signal, FlowSignalHub::Handler handler);
    void OnReceived(std::string_view name, FlowSignalHub::Handler handler);

    void OnDestroy() override { _subscriptions.clear(); }

private:
    FlowSignalHub::Handler Guard(FlowSignalHub::Handler handler);

    FlowSignalHub& _hub;
    std::vector<Engine::EventSubscription> _subscriptions;
};

}  // namespace Vorn::Platform::FlowGraph
