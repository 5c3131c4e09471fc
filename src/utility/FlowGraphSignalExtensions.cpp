/*
 * Forwards a signal and its arguments to RaiseGlobal, with a pointer form for a signal that may be
 * unset and a reference form for one that exists.
 */
#include "utility/FlowGraphSignalExtensions.h"

#include "platform/flowgraph/SignalDefinition.h"

#include <utility>

namespace Vorn::Utility::FlowGraph {

bool FlowGraphSignalExtensions::GlobalInvoke(const Platform::FlowGraph::SignalDefinition* signal,
                                             std::vector<std::any> parameters) {
    if (!signal) return false;
    // Moved on, since the by-value parameter is not needed again here.
    return signal->RaiseGlobal(std::move(parameters));
}

bool FlowGraphSignalExtensions::GlobalInvoke(const Platform::FlowGraph::SignalDefinition& signal,
                                             std::vector<std::any> parameters) {
    return signal.RaiseGlobal(std::move(parameters));
}

}  // namespace Vorn::Utility::FlowGraph
