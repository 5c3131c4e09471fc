#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace Vorn::Testing {

// A small HTTP(S) server on 127.0.0.1 for tests of the client: it records every request and
// answers it with a handler of the test. It stops by itself after MaxRequests requests or
// Lifetime, whichever comes first, and when destroyed.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;    // decoded, with its leading "/"
        std::string target;  // as it went over the wire
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;

        bool HasHeader(const std::string& name) const;
        std::string Header(const std::string& name) const;
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        // Held back this long before it is sent (on the server's thread).
        std::chrono::milliseconds delay{0};
        // Sent in chunks, without a Content-Length.
        bool chunked = false;
    };
    using Handler = std::function<Answer(const Request&)>;

    struct Tls {
        std::string certificateFile;
        std::string keyFile;
    };

    static constexpr int MaxRequests = 2000;
    static constexpr std::chrono::seconds Lifetime{120};

    // port 0: a free one.
    explicit LoopbackServer(Handler handler, std::optional<Tls> tls = std::nullopt, int port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return _port; }
    // "http://127.0.0.1:PORT/" (https with TLS, then with host "localhost").
    std::string BaseUrl() const;

    // A copy of the requests so far, in arrival order.
    std::vector<Request> Requests() const;
    std::size_t RequestCount() const;
    void ClearRequests();
    void SetHandler(Handler handler);

    void Stop();

private:
    std::unique_ptr<httplib::Server> _server;
    bool _tls = false;
    int _port = 0;
    std::thread _thread;
    std::thread _watchdog;
    mutable std::mutex _mutex;
    std::condition_variable _stopped;
    bool _stopping = false;
    Handler _handler;
    std::vector<Request> _requests;
    std::atomic<int> _served{0};
};

// A loopback port that accepts connections (the kernel completes them) but never reads or
// answers anything: a backend that hangs.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int Port() const { return _port; }
    std::string BaseUrl() const;

private:
    int _socket = -1;
    int _port = 0;
};

}  // namespace Vorn::Testing
