#pragma once

#include "platform/flowgraph/Flow.h"

namespace Vorn::Content {

// The coin burst's graph: the crosshairs fire the burst object's EventForwarder, which raises the
// burst signal toward the burst object itself; the burst then plays where the crosshairs put it.
class CoinBurstFlow final : public Platform::FlowGraph::Flow {
public:
    CoinBurstFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& burst)
        : Flow(hub), _burst(burst) {}

protected:
    void Awake() override;

private:
    const Platform::FlowGraph::SignalDefinition& _burst;
};

}  // namespace Vorn::Content
