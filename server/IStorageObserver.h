#pragma once

#include <chrono>

namespace Vorn::Server {

// What a storage reports of its commits and connection waits, for the metrics. Called from the
// threads that commit; implementations are thread-safe.
class IStorageObserver {
public:
    virtual ~IStorageObserver() = default;
    // One durable commit: how long it took and how many requests' transactions it carried.
    virtual void Committed(std::chrono::microseconds took, int groupSize) = 0;
    // A request waited this long for a database connection of the pool.
    virtual void WaitedForConnection(std::chrono::microseconds waited) = 0;
};

}  // namespace Vorn::Server
