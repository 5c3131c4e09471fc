#pragma once

#include "platform/flowgraph/SignalArgument.h"

#include <initializer_list>

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}

namespace Vorn::Utility::FlowGraph {

// How the views raise flow-graph signals toward the scenes' flows.
class FlowGraphSignalExtensions {
public:
    FlowGraphSignalExtensions() = delete;

    // Raises `signal` globally, with no sender and no receiver, carrying `parameters` (empty for a
    // signal without arguments). A view whose signal field is not set passes null: nothing is
    // raised then. False when nothing was raised (no signal, or arguments the definition refuses;
    // the hub logs the latter).
    static bool GlobalInvoke(const Platform::FlowGraph::SignalDefinition* signal,
                             std::initializer_list<Platform::FlowGraph::SignalArgument> parameters = {});
    static bool GlobalInvoke(const Platform::FlowGraph::SignalDefinition& signal,
                             std::initializer_list<Platform::FlowGraph::SignalArgument> parameters = {});
};

}  // namespace Vorn::Utility::FlowGraph
