/*
 * Starts and stops the backend and takes each request from the HTTP server to its answer. Start
 * checks the settings, opens key, web folder and storage, builds the operations on a shared
 * context and fills the route table before the server listens. Dispatch then serves a web file or
 * finds a route, applies an armed fault, runs the handler and has Record log and count the result.
 * Stop runs the other way: the server ends first, then the objects its handlers use are released.
 * Fault delays share a mutex, a condition and a time limit with Stop, so that a stop can shorten
 * them.
 */
#include "server/ServiceCore.h"

#include "server/storage/StorageFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace Vorn::Server {

namespace {

// Bodies over this are refused by the HTTP layer (413) before any operation sees them; each
// operation has its own, smaller limits.
constexpr size_t MaxBodyBytes = 512 * 1024;

using Clock = std::chrono::steady_clock;

// Cuts a path at its slashes, ignoring one leading slash, so that the route "user/get" and the
// request "/user/get" both give {"user", "get"}. A trailing slash leaves an empty last segment:
// "/graph/me/" gives {"graph", "me", ""}. Dispatch relies on that to recognise it.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = path.empty() || path[0] != '/' ? 0 : 1;
    // `start` may equal the size, after a trailing slash or for an empty path; substr then yields
    // the empty last segment.
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        segments.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return segments;
}

// A path as a log line may show it: printable ASCII kept, everything else as \xNN, so that a
// hostile path cannot forge or break log lines. Long paths are cut.
std::string Printable(std::string_view text) {
    std::string out;
    // Read as unsigned, so that bytes above 0x7f are not negative and print as two hex digits.
    for (unsigned char c : text.substr(0, 512)) {
        // The backslash is escaped too, as \x5c, so a literal "\x0a" in a path cannot be confused
        // with an escaped line feed.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            out += fmt::format("\\x{:02x}", c);
        }
    }
    // The limit counts input bytes; with each one escaped to four characters the text can reach
    // 2048 before the dots.
    if (text.size() > 512) out += "...";
    return out;
}

}  // namespace

ServiceCore::ServiceCore(ServiceSettings settings) : _settings(std::move(settings)) {}

ServiceCore::~ServiceCore() { Stop(); }

bool ServiceCore::IsLoopback(const std::string& address) {
    return address == "localhost" || address == "::1" || address.rfind("127.", 0) == 0;
}

std::string ServiceCore::BaseUrl() const {
    const std::string host = _settings.listenAddress.find(':') != std::string::npos
                                 ? "[" + _settings.listenAddress + "]"
                                 : _settings.listenAddress;
    return fmt::format("{0}://{1}:{2}/", _tls ? "https" : "http", host, _port);
}

// The settings that need no resources are checked first, so a wrong one fails before a key file is
// made or storage opened. The port is bound last, when everything a request may touch exists.
Platform::Result<int> ServiceCore::Start() {
    using Answer = Platform::Result<int>;
    if (_server) return Answer::Failure("The service was started already");
    const bool loopback = IsLoopback(_settings.listenAddress);
    if (_settings.testControls && !loopback) {
        return Answer::Failure(fmt::format("Test controls are served on a loopback address only, not on {0}",
                                           _settings.listenAddress));
    }
    // Differs when exactly one of the two is set; both empty means plain HTTP.
    if (_settings.tlsCert.empty() != _settings.tlsKey.empty()) {
        return Answer::Failure("--tls-cert and --tls-key go together");
    }
    if (_settings.port < 0 || _settings.port > 65535) return Answer::Failure("The port must be 0 to 65535");

    const auto keyFile = _settings.serverKeyFile.empty() ? _settings.dataFolder / "server.key" : _settings.serverKeyFile;
    auto key = ServerKey::LoadOrCreate(keyFile);
    if (!key) return Answer::Failure(key.ErrorMessage());
    std::string storeKey;
    if (!_settings.storePublicKey.empty()) {
        auto decoded = DecodeBase64(_settings.storePublicKey);
        // VerifyEd25519 needs the 32 raw bytes, so a key of another length stops the start here
        // instead of failing every receipt later.
        if (!decoded || decoded->size() != 32) {
            return Answer::Failure("The store public key must be standard Base64 of 32 bytes");
        }
        storeKey = *decoded;
    }
    // Read before the storage opens, so that a wrong folder fails the start at once.
    std::vector<std::string> webSkipped;
    if (!_settings.webFolder.empty()) {
        auto web = WebFolder::Load(_settings.webFolder, _settings.webMaxBytes, &webSkipped);
        if (!web) return Answer::Failure(web.ErrorMessage());
        _web = std::move(web.Value());
    }
    HttpServerSettings http;
    // Set before WorkerThreads() is asked below, as that number becomes the default count of
    // database connections.
    http.workers = _settings.threads;
    // PostgreSQL: a connection per worker thread, so that no request waits for one.
    Storage::StorageOptions storageOptions;
    storageOptions.connections =
        static_cast<size_t>(_settings.dbConnections > 0 ? _settings.dbConnections : http.WorkerThreads());
    // The storage keeps reporting to _metrics while it runs, so _metrics has to outlive it; the
    // storage goes when Stop releases the context.
    storageOptions.observer = &_metrics;
    auto storage = Storage::OpenStorage(_settings.db, _settings.dataFolder, storageOptions);
    if (!storage) return Answer::Failure(storage.ErrorMessage());

    // Each object here is handed references to ones made before it, so the order matters, and Stop
    // releases them in reverse.
    _context = std::make_unique<ServiceContext>(_settings, std::move(storage.Value()), key.Value(), storeKey);
    _graph = std::make_unique<SocialGraph>(*_context);
    _operations = std::make_unique<UserOperations>(*_context, *_graph);
    _controls = std::make_unique<TestControls>(*_context, _faults, _requests);
    // The table is filled before the server starts, because Dispatch reads _routes without a lock.
    AddRoutes();
    if (_web) {
        for (const auto& line : webSkipped) _context->LogLine("Web folder: " + line);
        size_t bytes = 0;
        size_t packed = 0;
        for (const auto& [name, file] : _web->Files()) {
            bytes += file.identity->size();
            // A file without a gzip form counts at its full size, so `packed` is the total when
            // gzip is used wherever it exists.
            packed += file.gzip ? file.gzip->size() : file.identity->size();
        }
        const size_t count = _web->Files().size();
        _context->LogLine(fmt::format("Serving {0} {1} of {2} ({3} bytes, {4} with gzip) under {5}", count,
                                      count == 1 ? "file" : "files", _settings.webFolder.string(), bytes, packed,
                                      WebFolder::Prefix));
    }
    if (storeKey.empty()) _context->LogLine("No store public key is set: every receipt is refused");
    if (!loopback) _context->LogLine("The social graph stand-in is served on loopback addresses only");

    http.address = _settings.listenAddress;
    http.port = _settings.port;
    http.tlsCert = _settings.tlsCert;
    http.tlsKey = _settings.tlsKey;
    http.maxBodyBytes = MaxBodyBytes;
    http.requestDeadline = std::chrono::seconds(_settings.requestSeconds);
    http.keepAliveIdle = std::chrono::seconds(_settings.keepAliveSeconds);
    http.maxConnections = _settings.maxConnections;
    http.maxConnectionsPerAddress = _settings.maxConnectionsPerAddress;
    // Dispatch records its own requests with their operation and time. Answers reported through
    // the second callback are recorded as "http" with a duration of zero.
    _server = std::make_unique<HttpServer>(
        std::move(http), [this](const HttpRequest& request) { return Dispatch(request); },
        [this](const HttpRequest& request, const HttpResponse& response) {
            Record(request, response, "http", std::chrono::microseconds(0));
        });
    auto port = _server->Start();
    if (!port) {
        _server.reset();
        _context.reset();
        // An error that mentions TLS is passed on unchanged, since it tells more than the general
        // message about address and port.
        if (port.ErrorMessage().find("TLS") != std::string::npos) return port;
        return Answer::Failure(fmt::format("Could not listen on {0}:{1}", _settings.listenAddress, _settings.port));
    }
    // BaseUrl reads both of these, so they are set before the log line below. The port is taken
    // from the server because the settings may say 0.
    _tls = _server->Tls();
    _port = *port;
    _running = true;
    _context->LogLine(fmt::format("vorn-backend listens on {0} ({1} storage)", BaseUrl(), _context->Storage().Kind()));
    return port;
}

// The mutex lets one caller do the work; a second one waits, finds no server and returns. Calling
// it before Start, or after a failed one, therefore does nothing.
void ServiceCore::Stop() {
    std::lock_guard lock(_stopMutex);
    if (!_server) return;
    {
        // Faults' delays stand for slow work: they may run a little past the drain deadline, so
        // that the stop finds them running, but do not hold the stop up for long.
        std::lock_guard delay(_delayMutex);
        // The limit has to be in place before the server starts draining, or a long fault delay
        // would keep its request thread asleep. With a 5 s drain, delays end at most 5.5 s from
        // here.
        _delayLimit = Clock::now() + std::chrono::seconds(_settings.drainSeconds) + std::chrono::milliseconds(500);
    }
    // Wakes the sleeping delays so that they work out their end again with the new limit.
    _delayWake.notify_all();
    const auto outcome = _server->Stop(std::chrono::seconds(_settings.drainSeconds));
    // The server goes before the operations and the context, because its callbacks use them.
    _server.reset();
    _running = false;
    if (_context) {
        if (outcome.answeredUnavailable == 0 && outcome.dropped == 0) {
            _context->LogLine("vorn-backend stopped: every request in flight was answered");
        } else {
            _context->LogLine(fmt::format(
                "vorn-backend stopped: past the {0} s drain deadline {1} waiting requests were answered 503 and {2} "
                "running ones dropped",
                _settings.drainSeconds, outcome.answeredUnavailable, outcome.dropped));
        }
    }
    // Reverse order of creation: the controls, operations and graph refer to the context, so it is
    // released last, and the storage with it.
    _controls.reset();
    _operations.reset();
    _graph.reset();
    _context.reset();
}

// Order matters, since Dispatch takes the first route that fits: literal paths must stand before
// wildcard ones of the same length and method. The handlers refer to the operations, graph and
// controls without owning them, so they may run only until Stop releases those.
void ServiceCore::AddRoutes() {
    auto& ops = *_operations;
    auto& graph = *_graph;
    auto& controls = *_controls;
    // The pattern is split in the same way as a request's path, so both compare segment by
    // segment. The operation name is also the key for armed faults, metrics and error lines;
    // routes that share a name share their faults and figures.
    auto add = [this](std::string method, std::string path, std::string operation, std::function<Reply(const Call&)> handler) {
        _routes.push_back({std::move(method), Split(path), std::move(operation), std::move(handler)});
    };
    using namespace std::placeholders;
    add("GET", "health", "Health", [](const Call&) { return Reply::Ok({{"status", "ok"}}); });
    // Readiness for a balancer: one read-only transaction, so an instance that cannot reach a
    // writable database (cut off, or the primary gone and not yet replaced) is answered 503 and
    // taken out of rotation, while `health` still tells that the process itself is alive.
    add("GET", "ready", "Ready", [this](const Call&) {
        return _context->Transact("Ready", [](Storage::ITransaction& transaction) {
            transaction.FindAccount("");
            return Outcome::Discard(Reply::Ok({{"status", "ok"}}));
        });
    });
    // Operators' figures: on a loopback address, or anywhere with the token of the settings.
    if (IsLoopback(_settings.listenAddress) || !_settings.metricsToken.empty()) {
        // Dispatch looks for this exact operation name to choose the plain text content type.
        add("GET", "metrics", "metrics", [this](const Call& c) { return Metrics(c); });
    }
    add("GET", "user/register", "Register", [&ops](const Call& c) { return ops.Register(c); });
    add("POST", "user/login", "Login", [&ops](const Call& c) { return ops.Login(c); });
    // Reading and writing share one path and differ by method, which is why Dispatch keeps
    // searching after a match with the wrong method.
    add("GET", "user/get", "GetData", [&ops](const Call& c) { return ops.GetData(c); });
    add("PUT", "user/get", "SetData", [&ops](const Call& c) { return ops.SetData(c); });
    add("PUT", "user/fb", "SetFacebookId", [&ops](const Call& c) { return ops.SetFacebookId(c); });
    add("POST", "user/fblogin", "FacebookLogin", [&ops](const Call& c) { return ops.FacebookLogin(c); });
    add("PUT", "user/friends", "SetFriends", [&ops](const Call& c) { return ops.SetFriends(c); });
    add("GET", "user/lookup/*", "GetFriendData", [&ops](const Call& c) { return ops.GetFriendData(c); });
    add("POST", "user/inbox/*", "PostToInbox", [&ops](const Call& c) { return ops.PostToInbox(c); });
    add("DELETE", "user/inbox", "DeleteInbox", [&ops](const Call& c) { return ops.DeleteInbox(c); });
    add("PUT", "user/push", "SetPush", [&ops](const Call& c) { return ops.SetPush(c); });
    add("POST", "user/push/*", "SendPush", [&ops](const Call& c) { return ops.SendPush(c); });
    add("POST", "user/payment", "Payment", [&ops](const Call& c) { return ops.Payment(c); });

    // The social graph stand-in lets anyone on the machine log in as any user, so it is never
    // offered beyond loopback.
    if (IsLoopback(_settings.listenAddress)) {
        add("POST", "graph/login", "graph/login", [&graph](const Call& c) { return graph.Login(c); });
        add("POST", "graph/debug_token", "graph/debug_token", [&graph](const Call& c) { return graph.DebugToken(c); });
        add("GET", "graph/me", "graph/me", [&graph](const Call& c) { return graph.Me(c); });
        add("GET", "graph/me/friends", "graph/friends", [&graph](const Call& c) { return graph.Friends(c); });
        add("GET", "graph/me/apprequests", "graph/apprequests", [&graph](const Call& c) { return graph.ListRequests(c); });
        add("POST", "graph/me/apprequests", "graph/apprequests", [&graph](const Call& c) { return graph.CreateRequests(c); });
        add("DELETE", "graph/apprequests/*", "graph/apprequests", [&graph](const Call& c) { return graph.DeleteRequest(c); });
        add("POST", "graph/me/feed", "graph/feed", [&graph](const Call& c) { return graph.CreatePost(c); });
        add("GET", "graph/posts/*", "graph/posts", [&graph](const Call& c) { return graph.GetPost(c); });
        // The wildcard need not come last: for "graph/posts/12/reactions" the handler gets "12" as
        // pathId.
        add("POST", "graph/posts/*/reactions", "graph/reactions", [&graph](const Call& c) { return graph.React(c); });
        // "graph/me/picture" has no literal route and arrives here with "me" as pathId.
        add("GET", "graph/*/picture", "graph/picture", [&graph](const Call& c) { return graph.Picture(c); });
        add("GET", "graph/users", "graph/users", [&graph](const Call& c) { return graph.ListUsers(c); });
        add("POST", "graph/users", "graph/users", [&graph](const Call& c) { return graph.CreateUser(c); });
        add("POST", "graph/users/*/friends", "graph/users", [&graph](const Call& c) { return graph.AddFriends(c); });
    }
    // Start has already refused test controls on an address that is not loopback, so these routes
    // need no check of their own.
    if (_settings.testControls) {
        add("POST", "test/seed", "test/seed", [&controls](const Call& c) { return controls.Seed(c); });
        add("POST", "test/faults", "test/faults", [&controls](const Call& c) { return controls.ArmFault(c); });
        add("DELETE", "test/faults", "test/faults", [&controls](const Call& c) { return controls.ClearFaults(c); });
        add("PUT", "test/min-client-version", "test/min-client-version",
            [&controls](const Call& c) { return controls.SetMinClientVersion(c); });
        add("GET", "test/pushes", "test/pushes", [&controls](const Call& c) { return controls.Pushes(c); });
        add("GET", "test/requests", "test/requests", [&controls](const Call& c) { return controls.Requests(c); });
        add("GET", "test/payments/*", "test/payments", [&controls](const Call& c) { return controls.Payments(c); });
        // The tracking endpoint of a test: clients post there, the test reads what came.
        add("POST", "test/tracking", "test/tracking", [this](const Call& c) { return _tracking.Add(c); });
        add("GET", "test/tracking", "test/tracking", [this](const Call& c) { return _tracking.List(c); });
        add("DELETE", "test/tracking", "test/tracking", [this](const Call& c) { return _tracking.Clear(c); });
    }
}

HttpResponse ServiceCore::Dispatch(const HttpRequest& request) {
    const auto started = Clock::now();
    // Web files are answered before the route table is searched, so armed faults do not affect
    // them; they are recorded as "play".
    if (_web && WebFolder::Serves(request.path)) {
        auto response = _web->Answer(request);
        Record(request, response, "play", std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started));
        return response;
    }
    auto segments = Split(request.path);
    // "graph/me/" is "graph/me", as the platform's paths are written both ways.
    if (segments.size() > 1 && segments.back().empty()) segments.pop_back();
    const Route* found = nullptr;
    bool pathKnown = false;
    std::string pathId;
    // Looks for a route of equal length whose segments all match. One that fits the path but not
    // the method only sets pathKnown, and the search goes on.
    for (const auto& route : _routes) {
        if (route.segments.size() != segments.size()) continue;
        std::string id;
        bool match = true;
        for (size_t i = 0; i < segments.size() && match; ++i) {
            if (route.segments[i] == "*") {
                // A literal route ("graph/me/friends") wins over a wildcard one, by order.
                id = segments[i];
                // A wildcard needs some text: "user/lookup//" loses its last empty segment above,
                // and the one that remains does not match "*", so the handler is not called
                // without an id.
                match = !id.empty();
            } else {
                match = route.segments[i] == segments[i];
            }
        }
        if (!match) continue;
        pathKnown = true;
        if (route.method == request.method) {
            found = &route;
            pathId = id;
            break;
        }
    }
    Reply reply;
    if (!found) {
        // DELETE "user/inbox/5" fits the path of a POST route and gets 405; a path that fits no
        // route gets 404.
        reply = pathKnown ? Reply::Refuse(405, "method not allowed") : Reply::Refuse(404, "unknown path");
    } else {
        // Taking the fault uses up one of its calls, whether it brings a delay, a status or both.
        auto fault = _faults.Take(found->operation);
        if (fault.delayMs > 0) FaultDelay(fault.delayMs);
        // Status 0 means a delay alone: the handler still runs once the wait is over.
        if (fault.status != 0) {
            reply = Reply::Refuse(fault.status, "fault armed by the test controls");
        } else {
            Call call;
            call.method = request.method;
            call.path = request.path;
            call.body = request.body;
            call.sessionToken = request.Header("X-VORN-HEADER");
            call.requestId = request.Header("X-VORN-REQUEST-ID");
            const std::string authorization = request.Header("Authorization");
            // "Bearer " is seven characters long, and the rest is the token. Another scheme, or
            // other capitals, leaves the token empty.
            if (authorization.rfind("Bearer ", 0) == 0) call.bearerToken = authorization.substr(7);
            call.remoteAddress = request.remoteAddress;
            call.pathId = pathId;
            try {
                reply = found->handler(call);
            } catch (const std::exception& error) {
                // A fault of ours: answered as one, the reason only in the log.
                _context->LogLine(fmt::format("{0}: internal error: {1}", found->operation, error.what()));
                reply = Reply::Refuse(500, "internal error");
            }
        }
    }
    HttpResponse response;
    response.status = reply.status;
    response.body = std::move(reply.body);
    // A refusal, such as the 401 for a wrong token, keeps the response's default content type.
    if (reply.status == 200 && found && found->operation == "metrics") response.contentType = "text/plain; version=0.0.4";
    // Recorded before the answer goes out, so that a client that reads the request log next
    // finds it.
    Record(request, response, found ? found->operation : "unknown",
           std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started));
    return response;
}

// Holds the request's own thread until the delay is over or Stop's limit is reached, whichever
// comes first. A 10 s delay caught by a stop with a 2 s drain ends at most 2.5 s after that stop
// set the limit.
void ServiceCore::FaultDelay(int64_t milliseconds) {
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    std::unique_lock lock(_delayMutex);
    for (;;) {
        // Worked out again on each pass, because Stop may have changed _delayLimit while the wait
        // had released the mutex. The loop also covers wake-ups without cause.
        const auto until = std::min(end, _delayLimit);
        if (Clock::now() >= until) return;
        _delayWake.wait_until(lock, until);
    }
}

Reply ServiceCore::Metrics(const Call& call) {
    // Without a token in the settings the check is skipped; AddRoutes then offers this route on
    // loopback alone.
    if (!_settings.metricsToken.empty() && !ConstantTimeEquals(call.bearerToken, _settings.metricsToken)) {
        return Reply::Refuse(401, "the metrics need their token");
    }
    Reply reply;
    reply.status = 200;
    // Default figures stand in when there is no server to ask.
    reply.body = _metrics.Text(_server ? _server->Stats() : HttpServerStats{});
    return reply;
}

// Called for web files, dispatched requests and answers reported by the HTTP server. Each one is
// counted and, while a context exists, logged; the request log with its fingerprints is filled
// only under test controls.
void ServiceCore::Record(const HttpRequest& request, const HttpResponse& response, const std::string& operation,
                         std::chrono::microseconds took) {
    const std::string path = Printable(request.path);
    const std::string method = Printable(request.method);
    // Rounded down to whole milliseconds for the logs, so 1999 µs shows as 1 ms, while the metrics
    // get the exact duration.
    const int64_t milliseconds = took.count() / 1000;
    _metrics.Request(operation, response.status, took);
    if (_context) {
        _context->LogLine(fmt::format("{0} {1} {2} {3} ms", method, path, response.status, milliseconds));
    }
    if (!_settings.testControls) return;
    RequestLog::Entry entry;
    entry.time = _context ? _context->Now() : 0;
    entry.method = method;
    entry.path = path;
    entry.status = response.status;
    entry.milliseconds = milliseconds;
    // Tests for presence rather than content, so a header sent empty still leaves a fingerprint
    // and an absent one leaves no entry.
    if (request.HasHeader("X-VORN-HEADER")) entry.fingerprints["X-VORN-HEADER"] = Fingerprint(request.Header("X-VORN-HEADER"));
    if (request.HasHeader("Authorization")) entry.fingerprints["Authorization"] = Fingerprint(request.Header("Authorization"));
    RequestLog::FingerprintBody(request.body, entry.fingerprints);
    // The answer is searched as well as the request, into the same map, so credentials the server
    // hands out can be matched with those a client sends later.
    RequestLog::FingerprintBody(response.body, entry.fingerprints);
    _requests.Add(std::move(entry));
}

}  // namespace Vorn::Server
