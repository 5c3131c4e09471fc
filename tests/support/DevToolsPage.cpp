/*
 * Turns page actions into DevTools commands on one session and keeps what the page reports back.
 * Commands go through Send to the shared connection, while events come back through OnEvent, which
 * counts loads and collects console lines. OnEvent runs only while the connection is being pumped,
 * so those two change during a command or a wait and not in between. Navigate and Reload compare
 * the load count with its earlier value, and WaitFor polls with Evaluate. Enable has to come
 * before navigation, because the load events depend on it.
 */
#include "support/DevToolsPage.h"

#include "support/DevToolsConnection.h"

#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <map>

namespace Vorn::Testing {

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
using Platform::Status;

// The pause between two tries of WaitFor.
constexpr std::chrono::milliseconds PollInterval{50};

// What is left of a deadline shared by several steps, never negative. Fractions are cut off, so
// 0.9 ms left counts as 0.
std::chrono::milliseconds Remaining(Clock::time_point deadline) {
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

// A console argument as the console would print it.
std::string ArgumentText(const json& argument) {
    // Strings are shown without quotes, other values as JSON: "a" becomes a, and 5 becomes 5.
    if (argument.contains("value")) {
        const json& value = argument["value"];
        return value.is_string() ? value.get<std::string>() : value.dump();
    }
    // Objects passed by reference have no value but a description; undefined has neither and shows
    // its type.
    if (argument.contains("description")) return argument.value("description", "");
    return argument.value("type", "?");
}

}  // namespace

DevToolsPage::DevToolsPage(std::shared_ptr<DevToolsConnection> connection, std::string targetId, std::string sessionId,
                           std::string browserContextId)
    : _connection(std::move(connection)),
      _targetId(std::move(targetId)),
      _sessionId(std::move(sessionId)),
      _browserContextId(std::move(browserContextId)) {
    // The handler holds a plain pointer to this object, so the destructor has to remove it.
    _connection->Subscribe(_sessionId, [this](const std::string& method, const json& params) { OnEvent(method, params); });
}

DevToolsPage::~DevToolsPage() {
    // Comes first because the closing calls below still dispatch events, which must not reach an
    // object being destroyed.
    _connection->Unsubscribe(_sessionId);
    if (_connection->Broken()) return;
    // Applies to each of the two calls. They go to the browser's own session, as the page's
    // session ends with its target, and their results are ignored because a destructor can report
    // nothing.
    constexpr std::chrono::milliseconds closing{5'000};
    (void)_connection->Call("Target.closeTarget", {{"targetId", _targetId}}, "", closing);
    // The context goes after the page in it; an empty id means the page has none of its own.
    if (!_browserContextId.empty())
        (void)_connection->Call("Target.disposeBrowserContext", {{"browserContextId", _browserContextId}}, "", closing);
}

Platform::Result<json> DevToolsPage::Send(const std::string& method, const json& params, Milliseconds timeout) {
    return _connection->Call(method, params, _sessionId, timeout);
}

Status DevToolsPage::Enable(const Viewport& viewport) {
    // Stops at the first domain that fails, leaving the earlier ones enabled.
    for (const char* domain : {"Page.enable", "Runtime.enable", "Log.enable"})
        if (auto enabled = Send(domain, json::object()); !enabled) return Status::Failure(enabled.ErrorMessage());
    return SetViewport(viewport);
}

// Sets the size first, then touch; if touch fails, the new size stays in force. A 540 × 960
// viewport at scale 2 has 1080 × 1920 device pixels.
Status DevToolsPage::SetViewport(const Viewport& viewport) {
    auto metrics = Send("Emulation.setDeviceMetricsOverride", {{"width", viewport.width},
                                                               {"height", viewport.height},
                                                               {"deviceScaleFactor", viewport.deviceScale},
                                                               {"mobile", false}});
    if (!metrics) return Status::Failure(metrics.ErrorMessage());
    auto touch = Send("Emulation.setTouchEmulationEnabled", {{"enabled", viewport.touch}, {"maxTouchPoints", 5}});
    if (!touch) return Status::Failure(touch.ErrorMessage());
    return {};
}

void DevToolsPage::OnEvent(const std::string& method, const json& params) {
    if (method == "Page.loadEventFired") {
        // A count, not a flag, lets a waiter tell a new load from earlier ones without resetting
        // anything.
        ++_loads;
    } else if (method == "Runtime.consoleAPICalled") {
        std::string text;
        // Arguments are joined by spaces: console.log("n", 5) is kept as "log: n 5".
        for (const auto& argument : params.value("args", json::array())) {
            if (!text.empty()) text += ' ';
            text += ArgumentText(argument);
        }
        _console.push_back(params.value("type", "log") + ": " + text);
    } else if (method == "Runtime.exceptionThrown") {
        const json details = params.value("exceptionDetails", json::object());
        const json exception = details.value("exception", json::object());
        // The description usually includes the stack; the shorter text stands in when the thrown
        // value has none.
        _console.push_back("exception: " + exception.value("description", details.value("text", "?")));
    } else if (method == "Log.entryAdded") {
        const json entry = params.value("entry", json::object());
        std::string line = entry.value("level", "log") + ": " + entry.value("text", "");
        if (const std::string url = entry.value("url", ""); !url.empty()) line += " (" + url + ")";
        _console.push_back(line);
    }
}

std::string DevToolsPage::ConsoleText() const {
    std::string text;
    for (const auto& line : _console) text += line + '\n';
    return text.empty() ? "(the console is empty)\n" : text;
}

Status DevToolsPage::Navigate(const std::string& url, Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // Taken before the command is sent, because the load event may be dispatched while Send still
    // waits for the answer. If the count goes from 2 to 3 there, the wait below succeeds at once.
    const int before = _loads;
    auto navigated = Send("Page.navigate", {{"url", url}}, timeout);
    if (!navigated) return Status::Failure(navigated.ErrorMessage());
    // A refused connection still gets a successful answer to the command; the failure is in this
    // field.
    if (const std::string error = navigated->value("errorText", ""); !error.empty())
        return Status::Failure(fmt::format("{}: {}", url, error));
    if (!_connection->PumpUntil([&] { return _loads > before; }, Remaining(deadline)))
        return Status::Failure(fmt::format("{} did not load within {} ms", url, timeout.count()));
    // The browser shows an error page of the server's as any other: the status tells them apart.
    auto status = Evaluate("performance.getEntriesByType('navigation')[0]?.responseStatus ?? 0", Remaining(deadline));
    // Only a known status of 400 or more is an error. A status of 0, or an evaluation that fails,
    // lets the navigation pass.
    if (status && status->is_number_integer() && status->get<int>() >= 400)
        return Status::Failure(fmt::format("{}: HTTP status {}", url, status->get<int>()));
    return {};
}

// Waits for the load as Navigate does, but does not look at the HTTP status.
Status DevToolsPage::Reload(Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    const int before = _loads;
    if (auto reloaded = Send("Page.reload", {{"ignoreCache", false}}, timeout); !reloaded)
        return Status::Failure(reloaded.ErrorMessage());
    if (!_connection->PumpUntil([&] { return _loads > before; }, Remaining(deadline)))
        return Status::Failure(fmt::format("the reload did not finish within {} ms", timeout.count()));
    return {};
}

// Asks for the result by value, so that objects come back as JSON and not as a handle into the
// page.
Platform::Result<json> DevToolsPage::Evaluate(const std::string& expression, Milliseconds timeout) {
    using Answer = Platform::Result<json>;
    auto answer = Send("Runtime.evaluate",
                       {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}}, timeout);
    if (!answer) return Answer::Failure(answer.ErrorMessage());
    // A script that throws still gets a successful answer, with the exception inside it.
    if (answer->contains("exceptionDetails")) {
        const json details = (*answer)["exceptionDetails"];
        const json exception = details.value("exception", json::object());
        std::string text = exception.value("description", "");
        // A thrown plain value has no description, so its JSON is used: throw "x" gives the text
        // "x" with its quotes.
        if (text.empty() && exception.contains("value")) text = exception["value"].dump();
        if (text.empty()) text = details.value("text", "exception");
        return Answer::Failure(text);
    }
    const json result = answer->value("result", json::object());
    return result.contains("value") ? result["value"] : json(nullptr);
}

Status DevToolsPage::WaitFor(const std::string& condition, Milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // The inner await tests a promise's result, since a promise itself is always truthy. Boolean
    // keeps the answer small and lets a DOM element count as true.
    const std::string expression = "(async () => Boolean(await (" + condition + ")))()";
    std::string last = "never evaluated";
    for (;;) {
        // At least 1 ms, so the condition is sent once even with a timeout of 0.
        auto value = Evaluate(expression, std::max(Remaining(deadline), Milliseconds(1)));
        if (value && value->is_boolean() && value->get<bool>()) return {};
        last = value ? "false" : value.ErrorMessage();
        // Stops when the next pause would reach the deadline. With 120 ms and quick evaluations
        // the tries come at about 0, 50 and 100 ms.
        if (_connection->Broken() || Clock::now() + PollInterval >= deadline) break;
        // A condition that never holds makes this a sleep during which events are still
        // dispatched.
        _connection->PumpUntil([] { return false; }, PollInterval);
    }
    return Status::Failure(fmt::format("waited {} ms for `{}`: {}", timeout.count(), condition, last));
}

// The points are the fingers on the screen after the event, so touchEnd for the last finger sends
// an empty list.
Status DevToolsPage::Touch(const std::string& type, const json& points) {
    auto sent = Send("Input.dispatchTouchEvent", {{"type", type}, {"touchPoints", points}});
    return sent ? Status() : Status::Failure(sent.ErrorMessage());
}

Status DevToolsPage::Tap(Point at, Milliseconds hold) {
    const json finger = json::array({{{"x", at.x}, {"y", at.y}, {"id", 1}}});
    if (auto down = Touch("touchStart", finger); !down) return down;
    // Pumped, not slept, so that console lines and loads during the hold are recorded.
    if (hold.count() > 0) _connection->PumpUntil([] { return false; }, hold);
    return Touch("touchEnd", json::array());
}

Status DevToolsPage::Swipe(Point from, Point to, int steps) {
    // Zero or negative counts become one move, which also keeps the division below valid.
    steps = std::max(1, steps);
    if (auto down = Touch("touchStart", json::array({{{"x", from.x}, {"y", from.y}, {"id", 1}}})); !down) return down;
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to exactly 1, so the last move lands on the target. From x 100 to 300
        // in 8 steps, the moves go to 125, 150 and so on up to 300.
        const double t = static_cast<double>(i) / steps;
        const json finger = json::array({{{"x", from.x + (to.x - from.x) * t}, {"y", from.y + (to.y - from.y) * t}, {"id", 1}}});
        if (auto moved = Touch("touchMove", finger); !moved) return moved;
        // About one frame at 60 Hz, so that the page sees a movement over time; 8 steps take at
        // least about 128 ms.
        _connection->PumpUntil([] { return false; }, Milliseconds(16));
    }
    return Touch("touchEnd", json::array());
}

Status DevToolsPage::Click(Point at) {
    // The pointer moves there first, so the page sees it arrive before the button goes down.
    for (const char* type : {"mouseMoved", "mousePressed", "mouseReleased"}) {
        json event = {{"type", type}, {"x", at.x}, {"y", at.y}};
        if (std::string(type) != "mouseMoved") {
            event["button"] = "left";
            // The buttons held after the event: the left one on the press, none on the release.
            event["buttons"] = std::string(type) == "mousePressed" ? 1 : 0;
            event["clickCount"] = 1;
        }
        if (auto sent = Send("Input.dispatchMouseEvent", event); !sent) return Status::Failure(sent.ErrorMessage());
    }
    return {};
}

Status DevToolsPage::PressKey(const std::string& key) {
    // The key codes the page's handlers may read besides `key`.
    static const std::map<std::string, int> codes = {{"Escape", 27}, {"Enter", 13}, {"Backspace", 8}, {" ", 32}};
    const auto code = codes.find(key);
    for (const char* type : {"keyDown", "keyUp"}) {
        json event = {{"type", type}, {"key", key}, {"code", key == " " ? "Space" : key}};
        // A key outside the table is sent without a key code, not refused.
        if (code != codes.end()) event["windowsVirtualKeyCode"] = code->second;
        if (auto sent = Send("Input.dispatchKeyEvent", event); !sent) return Status::Failure(sent.ErrorMessage());
    }
    return {};
}

Platform::Result<std::vector<uint8_t>> DevToolsPage::Screenshot() {
    using Answer = Platform::Result<std::vector<uint8_t>>;
    auto shot = Send("Page.captureScreenshot", {{"format", "png"}});
    if (!shot) return Answer::Failure(shot.ErrorMessage());
    const std::string data = shot->value("data", "");
    // Four base64 characters make three bytes, and the extra 3 cover the rounding: 8 characters
    // decode to at most 6 bytes and get room for 9.
    std::vector<uint8_t> bytes(data.size() / 4 * 3 + 3);
    size_t length = 0;
    // Empty data is caught first, as it would decode to an empty image without error. With no end
    // pointer given, characters left over after the base64 also make the decoding fail.
    if (data.empty() || sodium_base642bin(bytes.data(), bytes.size(), data.data(), data.size(), nullptr, &length,
                                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return Answer::Failure("the screenshot's data is not base64");
    // Cuts the spare room, leaving just the decoded bytes.
    bytes.resize(length);
    return bytes;
}

}  // namespace Vorn::Testing
