#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace Vorn::Server {

// How an HttpServer listens and what it allows a connection.
struct HttpServerSettings {
    std::string address = "127.0.0.1";
    int port = 0;  // 0: a free one
    // Both given: HTTPS with this PEM certificate (chain) and key.
    std::filesystem::path tlsCert;
    std::filesystem::path tlsKey;
    // Threads that run the handler (0: twice the machine's cores, at least 8: handlers wait on
    // the disk and the database more than they compute).
    int workers = 0;
    // The worker threads these settings give on this machine.
    int WorkerThreads() const;
    // Threads that move bytes, each with its own connections (0: half the cores, 1 to 8).
    int ioThreads = 0;
    // The I/O threads these settings give on this machine.
    int IoThreads() const;
    size_t maxBodyBytes = 512 * 1024;
    size_t maxHeaderBytes = 16 * 1024;
    // From a request's first byte to its last; sending slowly does not extend it. Also the limit
    // for writing an answer and for a TLS handshake.
    std::chrono::milliseconds requestDeadline{10'000};
    // Writing an answer may take the request deadline plus its size at this rate, so that a large
    // file still reaches a slow phone while a client that stops reading is cut off.
    size_t minSendBytesPerSecond = 64 * 1024;
    // A kept-alive connection without a request for this long is closed.
    std::chrono::milliseconds keepAliveIdle{5'000};
    // Connections beyond these are answered 503 with Retry-After and closed.
    int maxConnections = 10'000;
    int maxConnectionsPerAddress = 256;
    int retryAfterSeconds = 1;
};

}  // namespace Vorn::Server
