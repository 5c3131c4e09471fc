/*
 * Carries JSON commands and events over a WebSocket to a loopback address, turning Boost.Asio's
 * asynchronous operations into calls that return. Open connects, shakes hands and starts a chain
 * of reads that queues incoming text in the Socket. Call writes a command under a fresh id, then
 * has PumpUntil take messages off that queue and pass them to Dispatch, which files answers by id
 * and hands events to the session's handler. Nothing runs between calls, so events wait until a
 * later Call or PumpUntil. A failure text stored in the Socket marks the connection as broken for
 * good.
 */
#include "support/DevToolsConnection.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <fmt/format.h>

#include <deque>
#include <regex>

namespace Vorn::Testing {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// A screenshot of a 540 × 960 page is about 1 MB of base64; room for larger pages.
constexpr std::size_t MaxMessageBytes = 64u << 20;

}  // namespace

// The socket and its one outstanding read: each message read is queued and the next read started,
// so that waiting is only running the I/O context until a deadline, never cancelling a read
// half-way through a frame.
struct DevToolsConnection::Socket {
    // Declared before the stream, which is built on it and has to be destroyed first.
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws{io};
    beast::flat_buffer buffer;
    // Whole messages in arrival order: the read handler appends, PumpUntil takes from the front.
    std::deque<std::string> messages;
    std::string failure;  // set once the connection broke

    // Starts the next read from the handler of the last one, so two reads are never outstanding
    // together. An error ends the chain, and the first failure text is kept, so an earlier cause
    // is not replaced by the abort that follows it.
    void StartRead() {
        ws.async_read(buffer, [this](beast::error_code error, std::size_t) {
            if (error) {
                if (failure.empty()) failure = "DevTools connection: " + error.message();
                return;
            }
            messages.push_back(beast::buffers_to_string(buffer.data()));
            // Without this the next message would be appended behind the old one and both would be
            // queued as one text.
            buffer.consume(buffer.size());
            StartRead();
        });
    }
    // Runs handlers until `done` or the deadline; whether `done` held.
    template <typename Done>
    bool RunUntil(Done done, Clock::time_point deadline) {
        // The condition is tested before the clock, so one that already holds succeeds even after
        // the deadline.
        while (!done()) {
            if (!failure.empty() || Clock::now() >= deadline) return done();
            // A context that ran out of work or was stopped stays stopped, and would run no
            // further handler without a restart.
            io.restart();
            io.run_one_until(deadline);
        }
        return true;
    }
};

Platform::Result<std::unique_ptr<DevToolsConnection>> DevToolsConnection::Open(const std::string& url,
                                                                              std::chrono::milliseconds timeout) {
    using Answer = Platform::Result<std::unique_ptr<DevToolsConnection>>;
    static const std::regex pattern(R"(^ws://(127\.0\.0\.1|\[::1\]|localhost):(\d+)(/.*)$)");
    std::smatch match;
    if (!std::regex_match(url, match, pattern)) return Answer::Failure("not a loopback DevTools address: " + url);
    // The resolver takes an IPv6 address without the brackets that a URL needs.
    const std::string host = match[1] == "[::1]" ? "::1" : match[1].str();
    const std::string port = match[2], target = match[3];

    auto socket = std::make_unique<Socket>();
    const auto deadline = Clock::now() + timeout;
    beast::error_code error;
    asio::ip::tcp::resolver resolver(socket->io);
    const auto endpoints = resolver.resolve(host, port, asio::ip::resolver_base::numeric_service, error);
    if (error) return Answer::Failure(fmt::format("DevTools address {}: {}", url, error.message()));

    bool finished = false;
    auto& lowest = beast::get_lowest_layer(socket->ws);
    // Connect and handshake share this one deadline, since the timer is not set again between
    // them.
    lowest.expires_at(deadline);
    lowest.async_connect(endpoints, [&](beast::error_code e, const auto&) {
        error = e;
        finished = true;
    });
    // The stream's timer ends the operation at the deadline. The extra second lets its handler run
    // and report that error: with a 5 s timeout the stream gives up at 5 s, this loop at 6 s.
    socket->RunUntil([&] { return finished; }, deadline + std::chrono::seconds(1));
    if (!finished || error) return Answer::Failure(fmt::format("connect to {}: {}", url, finished ? error.message() : "timed out"));

    finished = false;
    socket->ws.async_handshake(host + ":" + port, target, [&](beast::error_code e) {
        error = e;
        finished = true;
    });
    socket->RunUntil([&] { return finished; }, deadline + std::chrono::seconds(1));
    if (!finished || error)
        return Answer::Failure(fmt::format("WebSocket handshake with {}: {}", url, finished ? error.message() : "timed out"));
    // From here on each wait has its own deadline; the stream's own timer would close the socket.
    lowest.expires_never();
    // A longer message fails the read, which breaks the connection.
    socket->ws.read_message_max(MaxMessageBytes);
    socket->StartRead();
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<DevToolsConnection>(new DevToolsConnection(std::move(socket)));
}

DevToolsConnection::DevToolsConnection(std::unique_ptr<Socket> socket) : _socket(std::move(socket)) {}

// Closes the TCP socket without a WebSocket closing handshake. The error is ignored because the
// socket may already be closed. The pending read's handler is destroyed with the context, not run.
DevToolsConnection::~DevToolsConnection() {
    beast::error_code ignored;
    beast::get_lowest_layer(_socket->ws).socket().close(ignored);
}

bool DevToolsConnection::Broken() const { return !_socket->failure.empty(); }

// A second handler for the same session replaces the first.
void DevToolsConnection::Subscribe(const std::string& sessionId, EventHandler handler) {
    _handlers[sessionId] = std::move(handler);
}

void DevToolsConnection::Unsubscribe(const std::string& sessionId) { _handlers.erase(sessionId); }

void DevToolsConnection::Dispatch(const std::string& text) {
    // With exceptions turned off, malformed text parses to a discarded value, which is no object
    // and is dropped below.
    const json message = json::parse(text, nullptr, false);
    if (!message.is_object()) return;
    // An id marks an answer, stored until the Call waiting for it looks; anything else is an
    // event.
    if (message.contains("id")) {
        if (message["id"].is_number_integer()) _answers[message["id"].get<int64_t>()] = message;
        return;
    }
    const std::string method = message.value("method", "");
    if (method.empty()) return;
    // Events of the browser itself carry no session and go to the handler registered under "".
    const std::string session = message.value("sessionId", "");
    if (auto handler = _handlers.find(session); handler != _handlers.end())
        handler->second(method, message.value("params", json::object()));
}

bool DevToolsConnection::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Queued messages are dispatched before the broken and deadline checks, so what arrived
        // before a failure still counts, even with a timeout of 0. Once the condition holds, the
        // rest stays queued for the next call.
        while (!_socket->messages.empty()) {
            const std::string text = std::move(_socket->messages.front());
            _socket->messages.pop_front();
            Dispatch(text);
            if (done()) return true;
        }
        if (done()) return true;
        if (Broken() || Clock::now() >= deadline) return false;
        _socket->RunUntil([this] { return !_socket->messages.empty(); }, deadline);
    }
}

Platform::Result<json> DevToolsConnection::Call(const std::string& method, const json& params,
                                                const std::string& sessionId, std::chrono::milliseconds timeout) {
    using Answer = Platform::Result<json>;
    if (Broken()) return Answer::Failure(_socket->failure);
    const auto deadline = Clock::now() + timeout;
    const int64_t id = _nextId++;
    json command = {{"id", id}, {"method", method}, {"params", params.is_null() ? json::object() : params}};
    if (!sessionId.empty()) command["sessionId"] = sessionId;
    // The write reads from this string without copying it, so it has to live until the write's
    // handler has run.
    const std::string text = command.dump();

    bool written = false;
    beast::error_code error;
    _socket->ws.text(true);
    _socket->ws.async_write(asio::buffer(text), [&](beast::error_code e, std::size_t) {
        error = e;
        written = true;
    });
    _socket->RunUntil([&] { return written; }, deadline);
    if (!written) {
        // The write is still pending on a buffer that is about to go: end the connection first.
        _socket->failure = "DevTools connection: a write timed out";
        beast::error_code ignored;
        // Closing aborts the write. Running the context afterwards lets its handler finish while
        // the locals it refers to still exist.
        beast::get_lowest_layer(_socket->ws).socket().close(ignored);
        _socket->io.restart();
        _socket->io.run_for(std::chrono::seconds(1));
        return Answer::Failure(_socket->failure);
    }
    if (error) {
        _socket->failure = "DevTools connection: " + error.message();
        return Answer::Failure(_socket->failure);
    }

    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The answer may already be queued from the time of the write, so a remaining time of 0 can
    // still succeed.
    const bool answered = PumpUntil([&] { return _answers.count(id) > 0; }, std::max(remaining, std::chrono::milliseconds(0)));
    // Answers of earlier calls that timed out are of no use any more.
    json answer;
    if (answered) answer = std::move(_answers[id]);
    // If call 3 timed out and its answer arrives during call 4, it is stored under 3 and removed
    // here.
    _answers.clear();
    if (!answered)
        return Answer::Failure(Broken() ? _socket->failure
                                        : fmt::format("{}: no answer within {} ms", method, timeout.count()));
    // A protocol error is normally an object with a message; any other shape is reported as its
    // raw JSON.
    if (answer.contains("error")) {
        const json& failure = answer["error"];
        return Answer::Failure(fmt::format("{}: {}", method, failure.is_object() ? failure.value("message", failure.dump()) : failure.dump()));
    }
    return answer.value("result", json::object());
}

}  // namespace Vorn::Testing
