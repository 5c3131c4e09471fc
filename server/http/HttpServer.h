#pragma once

#include "platform/Result.h"
#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"
#include "server/http/HttpServerSettings.h"
#include "server/http/HttpServerStats.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Vorn::Server {

// An HTTP/1.1 (or HTTPS) server whose connections wait on epoll, so that an idle or slow
// client costs a socket and a few kilobytes, and whose handlers run on a fixed pool of worker
// threads. Connections beyond the limits, and requests that break the rules of the settings,
// are answered by the server itself.
class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    // Sees what the server answered without the handler (a malformed or too large request), from
    // an I/O thread; for the log.
    using RefusalSink = std::function<void(const HttpRequest&, const HttpResponse&)>;

    // What a stop left unfinished past its drain deadline.
    struct StopOutcome {
        int64_t answeredUnavailable = 0;  // queued requests answered 503 without running
        int64_t dropped = 0;              // connections closed while their request ran or its answer went out
    };

    HttpServer(HttpServerSettings settings, Handler handler, RefusalSink refusals);
    // Stop()s with no drain time left.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving; answers the bound port or why not. Call once.
    Platform::Result<int> Start();
    // Stops accepting, closes idle and half-read connections at once, lets requests in flight be
    // answered within `drain`, then ends what is left. Safe to call twice; not from a handler.
    StopOutcome Stop(std::chrono::milliseconds drain);

    bool Tls() const;
    HttpServerStats Stats() const;

    // The server's state, known only to its source (whose connections use it).
    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace Vorn::Server
