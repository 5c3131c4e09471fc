/*
 * Keeps at most one armed fault per operation name under a mutex; arming again replaces it.
 */
#include "server/FaultPlan.h"

namespace Vorn::Server {

void FaultPlan::Arm(const std::string& operation, Fault fault) {
    std::lock_guard lock(_mutex);
    if (fault.count <= 0) {
        _faults.erase(operation);
    } else {
        _faults[operation] = fault;
    }
}

void FaultPlan::Clear() {
    std::lock_guard lock(_mutex);
    _faults.clear();
}

FaultPlan::Fault FaultPlan::Take(const std::string& operation) {
    std::lock_guard lock(_mutex);
    auto it = _faults.find(operation);
    if (it == _faults.end()) return {};
    Fault taken = it->second;
    taken.count = 1;
    // With count 2, the first Take leaves 1 and the second reaches 0 and erases the entry.
    if (--it->second.count <= 0) _faults.erase(it);
    return taken;
}

}  // namespace Vorn::Server
