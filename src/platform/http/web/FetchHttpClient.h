#pragma once

#include "platform/di/Roles.h"
#include "platform/http/HttpClientSettings.h"
#include "platform/http/IHttpClient.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn::Platform::Http::Web {

// The HTTP client of the browser, over emscripten's fetch API (asynchronous, on the main thread).
// Send() starts the request and returns; the browser calls back between frames, and Pump() (the
// tick, once per frame) settles the promises of the requests that ended, as CurlHttpClient does.
//
// Rules of every request: only to the page's own origin (the backend serves the page); the
// headers printable text, as on the desktop; the time-out of the settings (the browser has no
// connect time-out of its own, so the shorter of the two limits the whole request); answers over
// the size limit fail. The browser follows same-origin redirects itself, which the desktop client
// refuses; the backend sends none. Nothing of a request or answer is logged.
class FetchHttpClient final : public IHttpClient, public DI::ITickable {
public:
    explicit FetchHttpClient(HttpClientSettings settings = {});
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    Promise<HttpResponse> Send(HttpRequest request) override;

    // Settles the promises of the requests that ended since the last call. Never waits.
    void Pump();
    void Tick() override { Pump(); }

    // How many requests are under way or ended and not yet settled.
    int PendingCount() const;

    const HttpClientSettings& Settings() const { return _settings; }

    // The origin the page came from ("https://host:port"), which every request must go to.
    static std::string PageOrigin();

private:
    struct Transfer;
    friend struct Transfer;

    HttpClientSettings _settings;
    std::vector<std::shared_ptr<Transfer>> _transfers;
};

}  // namespace Vorn::Platform::Http::Web
