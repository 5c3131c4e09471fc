#pragma once

#include <cstdint>

namespace Vorn::Server {

// What an HttpServer holds and has done, for the metrics.
struct HttpServerStats {
    int64_t openConnections = 0;
    int64_t acceptedConnections = 0;  // in all, refused ones included
    int64_t refusedConnections = 0;   // answered 503 for a connection limit
    int64_t timedOutRequests = 0;     // closed at the request deadline, reading or writing
    int64_t queuedRequests = 0;       // waiting for a worker
    int64_t busyWorkers = 0;
    int64_t workers = 0;
};

}  // namespace Vorn::Server
