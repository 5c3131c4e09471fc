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

    // The parts a flow is built with (the objects and components its graph drives, gathered in
    // its Parts record) say in their type whether the flow needs them:
    // - a Required part must be set: the flow's constructor names each one in a RequiredParts
    //   check (platform/flowgraph/RequiredParts.h), so a scene built without one stops there, naming
    //   the flow and the part, in every build type; the flow then uses it without further checks;
    // - an Optional part may be null (a raid's running loot in an attack scene); the flow checks
    //   it at each use.
    template <typename T>
    using Required = T*;
    template <typename T>
    using Optional = T*;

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
