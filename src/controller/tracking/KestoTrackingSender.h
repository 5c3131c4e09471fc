#pragma once

#include "controller/tracking/ITrackingSender.h"

#include <string>

namespace Vorn::Platform::Http {
class IHttpClient;
}

namespace Vorn::Controller::Tracking {

// Posts each document to the tracking endpoint at once: no retry, no batching, no queue. The answer
// is ignored; a failed request (no connection, the time limit, an error status) costs one error
// line and the document. Nothing waits for it.
class KestoTrackingSender final : public ITrackingSender {
public:
    static constexpr long TimeoutMs = 2000;

    // endpoint: the tracking endpoint's URL; empty: documents are dropped (told once).
    KestoTrackingSender(Platform::Http::IHttpClient& http, std::string endpoint);

    void Send(const std::string& payload) override;

private:
    Platform::Http::IHttpClient& _http;
    std::string _endpoint;
};

}  // namespace Vorn::Controller::Tracking
