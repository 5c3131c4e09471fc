#pragma once

#include "platform/Result.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vorn::Testing {

class DevToolsConnection;

// One browser page driven through the DevTools protocol (made by Chromium::OpenPage): navigation,
// JavaScript, input at page coordinates (CSS pixels), screenshots and the console's lines. Every
// call waits at most its time-out and answers with a value or an error text; nothing throws.
// The page's target (and its own browser context, if it has one) is closed with the object.
class DevToolsPage {
public:
    using Milliseconds = std::chrono::milliseconds;
    static constexpr Milliseconds DefaultTimeout{15'000};

    // The emulated screen: CSS pixels, device pixels per CSS pixel, touch support.
    struct Viewport {
        int width = 540;
        int height = 960;
        double deviceScale = 1.0;
        bool touch = true;
    };
    struct Point {
        double x = 0;
        double y = 0;
    };

    DevToolsPage(std::shared_ptr<DevToolsConnection> connection, std::string targetId, std::string sessionId,
                 std::string browserContextId);
    ~DevToolsPage();
    DevToolsPage(const DevToolsPage&) = delete;
    DevToolsPage& operator=(const DevToolsPage&) = delete;

    // Loads the address and waits for the page's load event. A page the browser cannot load
    // (refused connection, HTTP error page) is an error.
    Platform::Status Navigate(const std::string& url, Milliseconds timeout = DefaultTimeout);
    Platform::Status Reload(Milliseconds timeout = DefaultTimeout);
    Platform::Status SetViewport(const Viewport& viewport);

    // Evaluates the expression in the page; a promise is awaited. The value as JSON (undefined is
    // null); a thrown exception or rejected promise is an error with its text.
    Platform::Result<nlohmann::json> Evaluate(const std::string& expression, Milliseconds timeout = DefaultTimeout);
    // Evaluates the expression every 50 ms until it is truthy; the last value or exception in the
    // error when the time is up.
    Platform::Status WaitFor(const std::string& condition, Milliseconds timeout = DefaultTimeout);

    // A finger down and up at the point (touchStart, touchEnd), or held there for `hold` between.
    Platform::Status Tap(Point at, Milliseconds hold = Milliseconds(0));
    // A finger moved from one point to the other in `steps` moves.
    Platform::Status Swipe(Point from, Point to, int steps = 8);
    // The left mouse button pressed and released at the point.
    Platform::Status Click(Point at);
    // A key pressed and released ("Escape", "Enter", ...).
    Platform::Status PressKey(const std::string& key);

    // The page's viewport as PNG bytes.
    Platform::Result<std::vector<uint8_t>> Screenshot();

    // Console messages, uncaught exceptions and the browser's log entries, in arrival order, as
    // "level: text" (read what arrived so far first with Evaluate or WaitFor).
    const std::vector<std::string>& ConsoleLines() const { return _console; }
    // The same, one per line, for a failure message.
    std::string ConsoleText() const;

private:
    friend class Chromium;
    // Turns on the domains whose events the page keeps (load, console) and sets the viewport.
    Platform::Status Enable(const Viewport& viewport);
    Platform::Result<nlohmann::json> Send(const std::string& method, const nlohmann::json& params,
                                          Milliseconds timeout = DefaultTimeout);
    void OnEvent(const std::string& method, const nlohmann::json& params);
    Platform::Status Touch(const std::string& type, const nlohmann::json& points);

    std::shared_ptr<DevToolsConnection> _connection;
    std::string _targetId;
    std::string _sessionId;
    std::string _browserContextId;
    std::vector<std::string> _console;
    int _loads = 0;
};

}  // namespace Vorn::Testing
