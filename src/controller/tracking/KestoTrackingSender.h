#pragma once

#include "controller/tracking/ITrackingSender.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace Vorn::Platform::Http {
class IHttpClient;
}

namespace Vorn::Controller::Tracking {

// Posts each document to the tracking endpoint, no retry, no batching. The answer is ignored; a
// failed request (no connection, the time limit, an error status) costs one error line and the
// document. Nothing waits for it.
//
// At most MaxInFlight requests are under way; the documents beyond them wait, in order, and when
// MaxWaiting wait the oldest is dropped (one warning until the queue empties again). So an
// endpoint that never answers costs a frame a fixed amount of work, not work for every document
// sent in the last two seconds.
class KestoTrackingSender final : public ITrackingSender {
public:
    static constexpr long TimeoutMs = 2000;
    // A few at once: the start-up burst of sixteen goes out within a few round trips.
    static constexpr int MaxInFlight = 4;
    static constexpr std::size_t MaxWaiting = 100;

    // endpoint: the tracking endpoint's URL; empty: documents are dropped (told once).
    KestoTrackingSender(Platform::Http::IHttpClient& http, std::string endpoint);

    void Send(const std::string& payload) override;

    // The documents of this run (the last HistorySize, oldest first), posted or not, for the
    // automation interface.
    static constexpr std::size_t HistorySize = 1000;
    const std::deque<std::string>& Sent() const { return _sent; }

    int InFlight() const { return _queue->inFlight; }
    std::size_t Waiting() const { return _queue->waiting.size(); }

private:
    // Shared with the answers' continuations, which may run after the sender is gone (they then
    // only log).
    struct Queue {
        Platform::Http::IHttpClient& http;
        std::string endpoint;
        std::deque<std::string> waiting;
        int inFlight = 0;
        bool dropping = false;
    };
    static void Post(const std::shared_ptr<Queue>& queue, std::string payload);

    std::shared_ptr<Queue> _queue;
    std::deque<std::string> _sent;
};

}  // namespace Vorn::Controller::Tracking
