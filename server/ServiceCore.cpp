#include "server/ServiceCore.h"

#include "server/storage/StorageFactory.h"

#include <fmt/format.h>
#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <thread>

#include <sys/socket.h>

namespace Vorn::Server {

namespace {

// Bodies over this are refused by the HTTP layer (413) before any operation sees them; each
// operation has its own, smaller limits.
constexpr size_t MaxBodyBytes = 512 * 1024;

// Whether the request this thread answers was recorded by Dispatch already. Dispatch records
// before the answer goes out, so that a client that reads the request log next finds it; the
// library's logger records only what never reached Dispatch (a request it refused itself).
thread_local bool t_recorded = false;

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = path.empty() || path[0] != '/' ? 0 : 1;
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
    for (unsigned char c : text.substr(0, 512)) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            out += fmt::format("\\x{:02x}", c);
        }
    }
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

Platform::Result<int> ServiceCore::Start() {
    using Answer = Platform::Result<int>;
    if (_server) return Answer::Failure("The service was started already");
    const bool loopback = IsLoopback(_settings.listenAddress);
    if (_settings.testControls && !loopback) {
        return Answer::Failure(fmt::format("Test controls are served on a loopback address only, not on {0}",
                                           _settings.listenAddress));
    }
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
        if (!decoded || decoded->size() != 32) {
            return Answer::Failure("The store public key must be standard Base64 of 32 bytes");
        }
        storeKey = *decoded;
    }
    auto storage = Storage::OpenStorage(_settings.db, _settings.dataFolder);
    if (!storage) return Answer::Failure(storage.ErrorMessage());

    _context = std::make_unique<ServiceContext>(_settings, std::move(storage.Value()), key.Value(), storeKey);
    _graph = std::make_unique<SocialGraph>(*_context);
    _operations = std::make_unique<UserOperations>(*_context, *_graph);
    _controls = std::make_unique<TestControls>(*_context, _faults, _requests);
    AddRoutes();
    if (storeKey.empty()) _context->LogLine("No store public key is set: every receipt is refused");
    if (!loopback) _context->LogLine("The social graph stand-in is served on loopback addresses only");

    if (!_settings.tlsCert.empty()) {
        auto tls = std::make_unique<httplib::SSLServer>(_settings.tlsCert.c_str(), _settings.tlsKey.c_str());
        if (!tls->is_valid()) {
            _context.reset();
            return Answer::Failure("The TLS certificate or key cannot be used");
        }
        _server = std::move(tls);
        _tls = true;
    } else {
        _server = std::make_unique<httplib::Server>();
    }
    if (_settings.threads > 0) {
        const int threads = _settings.threads;
        _server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    }
    // The library's default adds SO_REUSEPORT, with which a second instance on a taken port would
    // start and silently share it; SO_REUSEADDR alone still allows a quick restart. The socket is
    // kept for raising the listen backlog below.
    auto listening = std::make_shared<int>(-1);
    _server->set_socket_options([listening](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listening = sock;
    });
    _server->set_payload_max_length(MaxBodyBytes);
    _server->set_keep_alive_timeout(2);
    // An answer leaves at once instead of waiting for the peer's delayed ACK (40 ms), and a client
    // keeps its connection for many requests, as libcurl does.
    _server->set_tcp_nodelay(true);
    _server->set_keep_alive_max_count(1000);
    // One catch-all route per method; Dispatch matches paths by segment. (The library's own
    // routing matches std::regex, and a simple pattern keeps that within the stack for the
    // longest request line it reads.)
    auto dispatch = [this](const httplib::Request& request, httplib::Response& response) { Dispatch(request, response); };
    // "[\s\S]" and not ".", which would leave out paths with a (decoded) line break.
    const std::string any = "/[\\s\\S]*";
    _server->Get(any, dispatch);
    _server->Post(any, dispatch);
    _server->Put(any, dispatch);
    _server->Delete(any, dispatch);
    _server->Patch(any, dispatch);
    _server->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (!t_recorded) Record(request, response, 0);
        t_recorded = false;
    });

    const int port = _settings.port == 0 ? _server->bind_to_any_port(_settings.listenAddress)
                                         : (_server->bind_to_port(_settings.listenAddress, _settings.port)
                                                ? _settings.port
                                                : -1);
    if (port <= 0) {
        _server.reset();
        _context.reset();
        return Answer::Failure(fmt::format("Could not listen on {0}:{1}", _settings.listenAddress, _settings.port));
    }
    // The HTTP library listens with a backlog of 5 connections: clients beyond that which connect
    // at the same moment wait for TCP's retransmission (a second or more). Listening once more on
    // the bound socket raises the backlog.
    if (*listening >= 0) ::listen(*listening, SOMAXCONN);
    _port = port;
    _running = true;
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop() before the listening loop has begun would be lost, and the loop would never end.
    // Short steps: the loop is usually running within a few tens of microseconds, and an embedded
    // backend's start waits here (at most 5 s in all).
    for (int waited = 0; !_server->is_running() && waited < 100'000; ++waited) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    _context->LogLine(fmt::format("vorn-backend listens on {0} ({1} storage)", BaseUrl(), _context->Storage().Kind()));
    return port;
}

void ServiceCore::Stop() {
    std::lock_guard lock(_stopMutex);
    if (!_server) return;
    // stop() ends the listening loop; listen_after_bind returns once the request threads have
    // finished what they were answering.
    _server->stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
    _running = false;
    if (_context) _context->LogLine("vorn-backend stopped");
    _controls.reset();
    _operations.reset();
    _graph.reset();
    _context.reset();
}

void ServiceCore::AddRoutes() {
    auto& ops = *_operations;
    auto& graph = *_graph;
    auto& controls = *_controls;
    auto add = [this](std::string method, std::string path, std::string operation, std::function<Reply(const Call&)> handler) {
        _routes.push_back({std::move(method), Split(path), std::move(operation), std::move(handler)});
    };
    using namespace std::placeholders;
    add("GET", "health", "Health", [](const Call&) { return Reply::Ok({{"status", "ok"}}); });
    add("GET", "user/register", "Register", [&ops](const Call& c) { return ops.Register(c); });
    add("POST", "user/login", "Login", [&ops](const Call& c) { return ops.Login(c); });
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
        add("POST", "graph/posts/*/reactions", "graph/reactions", [&graph](const Call& c) { return graph.React(c); });
        add("GET", "graph/*/picture", "graph/picture", [&graph](const Call& c) { return graph.Picture(c); });
        add("GET", "graph/users", "graph/users", [&graph](const Call& c) { return graph.ListUsers(c); });
        add("POST", "graph/users", "graph/users", [&graph](const Call& c) { return graph.CreateUser(c); });
        add("POST", "graph/users/*/friends", "graph/users", [&graph](const Call& c) { return graph.AddFriends(c); });
    }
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

void ServiceCore::Dispatch(const httplib::Request& request, httplib::Response& response) {
    const auto started = std::chrono::steady_clock::now();
    auto segments = Split(request.path);
    // "graph/me/" is "graph/me", as the platform's paths are written both ways.
    if (segments.size() > 1 && segments.back().empty()) segments.pop_back();
    const Route* found = nullptr;
    bool pathKnown = false;
    std::string pathId;
    for (const auto& route : _routes) {
        if (route.segments.size() != segments.size()) continue;
        std::string id;
        bool match = true;
        for (size_t i = 0; i < segments.size() && match; ++i) {
            if (route.segments[i] == "*") {
                // A literal route ("graph/me/friends") wins over a wildcard one, by order.
                id = segments[i];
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
        reply = pathKnown ? Reply::Refuse(405, "method not allowed") : Reply::Refuse(404, "unknown path");
    } else {
        auto fault = _faults.Take(found->operation);
        if (fault.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
        if (fault.status != 0) {
            reply = Reply::Refuse(fault.status, "fault armed by the test controls");
        } else {
            Call call;
            call.method = request.method;
            call.path = request.path;
            call.body = request.body;
            call.sessionToken = request.get_header_value("X-VORN-HEADER");
            const std::string authorization = request.get_header_value("Authorization");
            if (authorization.rfind("Bearer ", 0) == 0) call.bearerToken = authorization.substr(7);
            call.remoteAddress = request.remote_addr;
            call.pathId = pathId;
            try {
                reply = found->handler(call);
            } catch (const std::exception& error) {
                // A fault of ours; the library would otherwise answer with the text in a header.
                _context->LogLine(fmt::format("{0}: internal error: {1}", found->operation, error.what()));
                reply = Reply::Refuse(500, "internal error");
            }
        }
    }
    response.status = reply.status;
    if (!reply.body.empty()) response.set_content(reply.body, "application/json");
    Record(request, response,
           std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
    t_recorded = true;
}

void ServiceCore::Record(const httplib::Request& request, const httplib::Response& response, int64_t milliseconds) {
    const std::string path = Printable(request.path);
    const std::string method = Printable(request.method);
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
    if (request.has_header("X-VORN-HEADER")) entry.fingerprints["X-VORN-HEADER"] = Fingerprint(request.get_header_value("X-VORN-HEADER"));
    if (request.has_header("Authorization")) entry.fingerprints["Authorization"] = Fingerprint(request.get_header_value("Authorization"));
    RequestLog::FingerprintBody(request.body, entry.fingerprints);
    RequestLog::FingerprintBody(response.body, entry.fingerprints);
    _requests.Add(std::move(entry));
}

}  // namespace Vorn::Server
