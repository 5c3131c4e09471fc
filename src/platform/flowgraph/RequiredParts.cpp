/*
 * Gathers the names of missing parts into one comma-separated text, so that a single failure line
 * can name them all before the process is aborted.
 */
#include "platform/flowgraph/RequiredParts.h"

#include "platform/log/Log.h"

#include <cstdio>
#include <cstdlib>

namespace Vorn::Platform::FlowGraph {

// A negative index stands for a single part and adds no brackets; name "reels" with index 2
// becomes "reels[2]".
void RequiredParts::Missing(std::string_view name, int index) {
    if (!_missing.empty()) _missing += ", ";
    _missing += name;
    if (index < 0) return;
    _missing += '[';
    _missing += std::to_string(index);
    _missing += ']';
}

std::string RequiredParts::Failure() const {
    if (_missing.empty()) return {};
    return std::string(_flow) + " is built without its required parts: " + _missing;
}

void RequiredParts::Check() const {
    if (_missing.empty()) return;
    const std::string failure = Failure();
    Log::Error("FlowGraph: {0}", failure);
    // Also straight to stderr: the process ends here, whatever sinks are listening.
    std::fprintf(stderr, "FlowGraph: %s\n", failure.c_str());
    std::abort();
}

}  // namespace Vorn::Platform::FlowGraph
