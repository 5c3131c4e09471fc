/*
 * Runs a real HTTP or HTTPS listener on its own thread, records what arrives and answers through a
 * replaceable handler. One mutex guards the recorded requests, the handler and the stopping flag,
 * because server threads and the test use them at the same time. Stopping sets the flag, wakes
 * whatever waits on the condition and ends the listen loop; the destructor then joins both
 * threads. The second server here only listens and never accepts, so its clients wait in vain.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Vorn::Testing {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool LoopbackServer::Request::HasHeader(const std::string& name) const { return headers.count(Lower(name)) != 0; }

std::string LoopbackServer::Request::Header(const std::string& name) const {
    auto it = headers.find(Lower(name));
    return it == headers.end() ? std::string() : it->second;
}

LoopbackServer::LoopbackServer(Handler handler, std::optional<Tls> tls, int port) : _handler(std::move(handler)) {
    if (tls) {
        _server = std::make_unique<httplib::SSLServer>(tls->certificateFile.c_str(), tls->keyFile.c_str());
        _tls = true;
    } else {
        _server = std::make_unique<httplib::Server>();
    }
    // With TLS this also catches a certificate or key that could not be loaded.
    if (!_server->is_valid()) throw std::runtime_error("the test server could not start");

    _server->set_keep_alive_max_count(100);
    _server->set_tcp_nodelay(true);
    _server->set_read_timeout(5, 0);
    auto serve = [this](const httplib::Request& in, httplib::Response& out) {
        Request request{in.method, in.path, in.target, {}, in.body};
        // Names that differ only in case share one entry, and a repeated header keeps the value
        // seen last.
        for (const auto& [name, value] : in.headers) request.headers[Lower(name)] = value;
        Handler handler;
        {
            // The request is recorded before it is answered, so a delayed one already counts. The
            // handler is copied and called outside the lock, so it may itself call Requests or
            // SetHandler without a deadlock.
            std::lock_guard lock(_mutex);
            _requests.push_back(request);
            handler = _handler;
        }
        Answer answer = handler ? handler(request) : Answer{404, "", "text/plain"};
        if (answer.delay.count() > 0) {
            std::unique_lock lock(_mutex);
            // Stop cuts the delay short, so a long one does not hold up the shutdown.
            _stopped.wait_for(lock, answer.delay, [this] { return _stopping; });
        }
        out.status = answer.status;
        if (answer.chunked) {
            out.set_chunked_content_provider(answer.contentType, [body = answer.body](size_t offset, httplib::DataSink& sink) {
                // Called again with a growing offset: a body of 10000 bytes goes out as 4096, 4096
                // and 1808, and the call after that ends the stream.
                if (offset < body.size()) {
                    sink.write(body.data() + offset, std::min<size_t>(4096, body.size() - offset));
                } else {
                    sink.done();
                }
                return true;
            });
        } else {
            out.set_content(answer.body, answer.contentType.c_str());
        }
        if (++_served >= MaxRequests) {
            std::thread([this] { Stop(); }).detach();
        }
    };
    _server->Get(".*", serve);
    _server->Post(".*", serve);
    _server->Put(".*", serve);
    _server->Delete(".*", serve);

    if (port > 0) {
        _port = _server->bind_to_port("127.0.0.1", port) ? port : -1;
    } else {
        _port = _server->bind_to_any_port("127.0.0.1");
    }
    // Thrown before either thread starts, so no joinable std::thread is left to destroy.
    if (_port <= 0) throw std::runtime_error("the test server could not bind a loopback port");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    _watchdog = std::thread([this] {
        std::unique_lock lock(_mutex);
        _stopped.wait_for(lock, Lifetime, [this] { return _stopping; });
        lock.unlock();
        _server->stop();
    });
    // A stop before the loop runs would be lost, and the loop would never end.
    while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    Stop();
    if (_watchdog.joinable()) _watchdog.join();
    if (_thread.joinable()) _thread.join();
}

void LoopbackServer::Stop() {
    {
        // The flag changes under the mutex, so a waiter cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _stopped.notify_all();
    _server->stop();
}

std::string LoopbackServer::BaseUrl() const {
    return (_tls ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(_port) + "/";
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::size_t LoopbackServer::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
}

void LoopbackServer::ClearRequests() {
    std::lock_guard lock(_mutex);
    _requests.clear();
}

void LoopbackServer::SetHandler(Handler handler) {
    // A request already being answered keeps the handler it copied; later ones get the new one.
    std::lock_guard lock(_mutex);
    _handler = std::move(handler);
}

SilentServer::SilentServer() {
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_socket, 64) != 0)
        throw std::runtime_error("the silent server could not listen");
    socklen_t length = sizeof address;
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
}

SilentServer::~SilentServer() {
    if (_socket >= 0) ::close(_socket);
}

std::string SilentServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

}  // namespace Vorn::Testing
