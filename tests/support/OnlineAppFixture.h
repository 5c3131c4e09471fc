#pragma once

#include "platform/http/CurlHttpClient.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/Login.h"
#include "signals/backend/LoginStart.h"
#include "signals/backend/Registered.h"
#include "support/AppFixture.h"
#include "support/ProtocolBackend.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Vorn::Testing {

// The app-wide composition online: the backend client speaks to a ProtocolBackend on loopback.
// Frames run as fast as the test asks; RunUntil waits for the network between them.
class OnlineAppFixture : public AppFixture {
protected:
    // The client goes first: a connection it keeps open would hold the server's stop back.
    ~OnlineAppFixture() override { Stop(); }

    void Start() {
        assets->Release.BackendBaseUrl = backend.BaseUrl();
        AppFixture::Start();
        auto& hub = Get<Platform::Signals::SignalHub>();
        _connections.clear();
        _connections.push_back(hub.Subscribe<Signals::Backend::LoginStart>([this] { events.push_back("LoginStart"); }));
        _connections.push_back(hub.Subscribe<Signals::Backend::Registered>([this] { events.push_back("Registered"); }));
        _connections.push_back(hub.Subscribe<Signals::Backend::Login>([this](const Signals::Backend::Login& login) {
            events.push_back(login.Success ? "Login:true" : "Login:false");
        }));
    }
    void Stop() {
        _connections.clear();
        AppFixture::Stop();
    }
    void Restart() {
        Stop();
        events.clear();
        Start();
    }

    // Runs frames until done() holds (true) or the deadline passes (false).
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + deadline;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Get<Platform::Http::CurlHttpClient>().WaitForActivity(5);
            Frame();
        }
        return true;
    }
    // Runs frames until no request is under way any more.
    bool Settle() {
        return RunUntil([this] { return Get<Platform::Http::CurlHttpClient>().PendingCount() == 0; });
    }
    bool HasEvent(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    bool LoginEnded() const { return HasEvent("Login:true") || HasEvent("Login:false"); }

    // "METHOD /path" of every request so far.
    std::vector<std::string> Routes() const {
        std::vector<std::string> routes;
        for (const auto& request : backend.Server().Requests()) routes.push_back(request.method + " " + request.path);
        return routes;
    }

    ProtocolBackend backend;
    std::vector<std::string> events;

private:
    std::vector<Platform::Signals::Connection> _connections;
};

}  // namespace Vorn::Testing
