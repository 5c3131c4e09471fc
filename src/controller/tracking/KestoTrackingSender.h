#pragma once

#include "controller/tracking/ITrackingSender.h"

#include <cstddef>
#include <deque>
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

    // The documents of this run (the last HistorySize, oldest first), posted or not, for the
    // automation interface.
    static constexpr std::size_t HistorySize = 1000;
    const std::deque<std::string>& Sent() const { return _sent; }

private:
    Platform::Http::IHttpClient& _http;
    std::string _endpoint;
    std::deque<std::string> _sent;
};

}  // namespace Vorn::Controller::Tracking
