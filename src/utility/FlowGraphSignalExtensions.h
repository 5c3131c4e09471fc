#pragma once

#include <any>
#include <vector>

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
    static bool GlobalInvoke(const Platform::FlowGraph::SignalDefinition* signal, std::vector<std::any> parameters = {});
    static bool GlobalInvoke(const Platform::FlowGraph::SignalDefinition& signal, std::vector<std::any> parameters = {});
};

}  // namespace Vorn::Utility::FlowGraph
