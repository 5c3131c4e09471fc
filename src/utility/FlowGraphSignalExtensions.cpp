/*
 * Forwards a signal and its arguments to the definition's RaiseGlobal and returns its answer
 * unchanged, with a null check in the pointer form so that views can pass an unset editor field
 * without testing it first.
 */
#include "utility/FlowGraphSignalExtensions.h"

#include "platform/flowgraph/SignalDefinition.h"

#include <utility>

namespace Vorn::Utility::FlowGraph {

bool FlowGraphSignalExtensions::GlobalInvoke(const Platform::FlowGraph::SignalDefinition* signal,
                                             std::initializer_list<Platform::FlowGraph::SignalArgument> parameters) {
    if (!signal) return false;
    return signal->RaiseGlobal(parameters);
}

bool FlowGraphSignalExtensions::GlobalInvoke(const Platform::FlowGraph::SignalDefinition& signal,
                                             std::initializer_list<Platform::FlowGraph::SignalArgument> parameters) {
    return signal.RaiseGlobal(parameters);
}

}  // namespace Vorn::Utility::FlowGraph
