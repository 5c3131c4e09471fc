#pragma once

#include "platform/flowgraph/Flow.h"

namespace Vorn::Content {

// One character's graph: the territory view's UpgradeSignal, raised toward the character after
// an upgrade, heal or damage, plays the character's bounce.
class CharacterUpgradeFlow final : public Platform::FlowGraph::Flow {
public:
    CharacterUpgradeFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& upgrade)
        : Flow(hub), _upgrade(upgrade) {}

protected:
    void Awake() override;

private:
    const Platform::FlowGraph::SignalDefinition& _upgrade;
};

}  // namespace Vorn::Content
