#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Vorn::Server {

// Everything the backend service is started with. The defaults are those of `vorn-backend`
// without options.
struct ServiceSettings {
    // Where to listen. Port 0 picks a free one (Service::Start answers it).
    std::string listenAddress = "127.0.0.1";
    int port = 8080;
    // The folder of the SQLite file and of the default server key file.
    std::filesystem::path dataFolder = ".";
    // "sqlite" (the file in dataFolder) or "postgresql://..." (a PostgreSQL connection URI).
    std::string db = "sqlite";
    // Both given: HTTPS with this PEM certificate (chain) and private key. Both empty: HTTP.
    std::filesystem::path tlsCert;
    std::filesystem::path tlsKey;
    // Logins with a lower `clientVersion` are answered with `forceUpdate` true.
    int32_t minClientVersion = 0;
    // Serves the test controls under "test/"; refused unless listenAddress is a loopback address.
    bool testControls = false;
    // The key that seals account secrets (32 bytes, mode 0600); empty: "server.key" in
    // dataFolder. Made on the first start when missing.
    std::filesystem::path serverKeyFile;
    // Standard Base64 of the 32-byte Ed25519 public key that signs the store's receipts. Empty:
    // every receipt is refused.
    std::string storePublicKey;
    // The app id that the social graph stand-in issues access tokens for, and that `user/fb` and
    // `user/fblogin` require of a token.
    std::string facebookAppId = "vorn";

    // Sessions unused for this long are refused and removed.
    int64_t sessionIdleSeconds = 30LL * 24 * 3600;
    // Live sessions one account keeps at most; a new one beyond revokes the oldest.
    int64_t sessionsPerAccount = 20;
    // Lifetime of a social-graph access token.
    int64_t graphTokenSeconds = 60LL * 24 * 3600;
    // Registrations per client address per minute.
    int64_t registerPerMinute = 30;
    // Inbox posts and push requests per sending account per minute.
    int64_t sendsPerMinute = 120;
    // Most messages one inbox holds; posts beyond it are refused until the owner deletes.
    int64_t inboxCap = 200;
    // Threads that run requests (0: sized to the machine). Connections do not hold one: an idle
    // or slow connection costs a socket.
    int threads = 0;
    // A request's header and body must arrive within this, however slowly they trickle.
    int64_t requestSeconds = 10;
    // A kept-alive connection without a request for this long is closed.
    int64_t keepAliveSeconds = 5;
    // Connections in all and per client address; beyond them a connection is answered 503 with
    // Retry-After.
    int maxConnections = 10'000;
    int maxConnectionsPerAddress = 256;
    // On stop, requests in flight have this long to be answered; what is left is answered 503
    // or dropped.
    int64_t drainSeconds = 10;
    // Non-empty: `GET metrics` needs "Authorization: Bearer" with it, on any address. Empty: it is
    // served only when the service listens on a loopback address.
    std::string metricsToken;
    // PostgreSQL connections the service keeps at most (0: one per request thread, or the
    // storage's default without a thread count).
    int dbConnections = 0;
    // Non-empty: the browser build in this folder is served under "/play/" (read whole at the
    // start; the start fails when it is missing, unreadable or larger than webMaxBytes).
    std::filesystem::path webFolder;
    size_t webMaxBytes = size_t{256} * 1024 * 1024;

    // Receives the service's log lines (one per request, and start, stop and errors), from any
    // thread, one call at a time. Empty: standard error.
    std::function<void(std::string_view)> logLine;
    // The server's clock in Unix milliseconds. Empty: the system clock. Tests set it.
    std::function<int64_t()> clock;
};

}  // namespace Vorn::Server
