#pragma once

#include "platform/di/Roles.h"
#include "platform/http/HttpClientSettings.h"
#include "platform/http/IHttpClient.h"

#include <memory>
#include <vector>

namespace Vorn::Platform::Http {

// The HTTP client over libcurl's multi interface. Send() hands a transfer to the multi handle and
// returns; Pump() (the tick, once per frame on the main thread) lets libcurl move every transfer
// on without waiting (curl_multi_perform) and settles the promises of those that ended
// (curl_multi_info_read). Name look-ups run on libcurl's resolver threads, so nothing here blocks.
//
// Rules of every request: https, or plain http to a loopback address only; TLS peer and host
// verification always on (the settings may add a CA file to the system's); no redirects
// followed; no proxy from the environment; the time-outs and the answer limit of the settings.
// Nothing of a request or answer is logged.
class CurlHttpClient final : public IHttpClient, public DI::ITickable {
public:
    explicit CurlHttpClient(HttpClientSettings settings = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    Promise<HttpResponse> Send(HttpRequest request) override;

    // Moves the transfers on and settles the promises of the ended ones. Never waits.
    void Pump();
    void Tick() override { Pump(); }

    // How many transfers are under way.
    int PendingCount() const;

    // Waits up to maxMs for network activity of the transfers under way (returns at once when
    // there is none). For tools and tests that run frames faster than real time; never called
    // inside a frame of the game.
    void WaitForActivity(int maxMs);
    // Waits up to maxMs until every transfer under way has ended on the network; their promises
    // still settle in the next Pump. For tools that want each answer in the frame after its
    // request, whatever the network's speed (repeatable runs); never called inside a frame.
    void WaitForAnswers(int maxMs);

    const HttpClientSettings& Settings() const { return _settings; }

private:
    struct Transfer;

    void Finish(Transfer& transfer, int curlCode);

    HttpClientSettings _settings;
    void* _multi = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> _transfers;
};

}  // namespace Vorn::Platform::Http
