#pragma once

#include "platform/Result.h"
#include "server/ServiceSettings.h"

#include <memory>
#include <string>

namespace Vorn::Server {

class ServiceCore;

// The reference backend: the client's thirteen operations under "user/", `GET health`, the
// social graph stand-in under "graph/" and, when enabled, the test controls under "test/",
// over HTTP or HTTPS. It runs its own threads; embed it in a process or run it from
// `vorn-backend`.
class Service {
public:
    explicit Service(ServiceSettings settings);
    // Stops the service when it still runs.
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Opens the storage and the server key and starts listening. Answers the bound port (the
    // free one picked for port 0) or why the service could not start. Call once.
    Platform::Result<int> Start();
    // Stops listening, closes idle and half-sent connections, lets requests in flight finish
    // within the drain deadline, then closes the storage. Safe to call twice and from any
    // thread except a request's own.
    void Stop();

    bool Running() const;
    int Port() const;
    // "http://address:port/" or "https://...": the base URL the client's paths are added to.
    std::string BaseUrl() const;

private:
    std::unique_ptr<ServiceCore> _core;
};

}  // namespace Vorn::Server
