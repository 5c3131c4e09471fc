#pragma once

#include "platform/Result.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Vorn::Testing {

// One WebSocket to a browser's DevTools endpoint, speaking its protocol (JSON commands with ids,
// answers and events), with the sessions of attached pages multiplexed on it ("flat" sessions).
// Single-threaded: messages are read only inside Call and Pump, which dispatch the events that
// arrive meanwhile. Every wait has a deadline; a connection whose write timed out or whose peer
// closed is broken, and every later call fails at once.
class DevToolsConnection {
public:
    // The event handler of one session ("" for the browser's own): the method and its params.
    using EventHandler = std::function<void(const std::string& method, const nlohmann::json& params)>;

    // Connects to "ws://127.0.0.1:PORT/devtools/browser/ID" (loopback only).
    static Platform::Result<std::unique_ptr<DevToolsConnection>> Open(const std::string& url,
                                                                     std::chrono::milliseconds timeout);
    ~DevToolsConnection();
    DevToolsConnection(const DevToolsConnection&) = delete;
    DevToolsConnection& operator=(const DevToolsConnection&) = delete;

    // Sends a command to the session (or the browser, for "") and waits for its answer: the
    // answer's "result", or the protocol's error text, or a time-out. A late answer is dropped.
    Platform::Result<nlohmann::json> Call(const std::string& method, const nlohmann::json& params,
                                          const std::string& sessionId, std::chrono::milliseconds timeout);
    // Reads and dispatches what arrives until `done` holds (checked after each message) or the
    // time is up; whether `done` held.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    void Subscribe(const std::string& sessionId, EventHandler handler);
    void Unsubscribe(const std::string& sessionId);

    bool Broken() const;

private:
    struct Socket;
    explicit DevToolsConnection(std::unique_ptr<Socket> socket);
    void Dispatch(const std::string& text);

    std::unique_ptr<Socket> _socket;
    int64_t _nextId = 1;
    std::map<int64_t, nlohmann::json> _answers;
    std::map<std::string, EventHandler> _handlers;
};

}  // namespace Vorn::Testing
