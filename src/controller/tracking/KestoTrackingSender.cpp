/*
 * Posts tracking documents over HTTP with a limit on how many requests run at once. Send posts
 * directly while a slot is free and otherwise parks the document in the queue. Each answer frees
 * its slot and posts the next waiting document, so the queue drains through the answers alone,
 * without a timer.
 */
#include "controller/tracking/KestoTrackingSender.h"

#include "platform/http/IHttpClient.h"
#include "platform/log/Log.h"

namespace Vorn::Controller::Tracking {

KestoTrackingSender::KestoTrackingSender(Platform::Http::IHttpClient& http, std::string endpoint)
    : _queue(std::make_shared<Queue>(Queue{http, std::move(endpoint), {}, 0, false})) {
    if (_queue->endpoint.empty()) Platform::Log::Info("tracking: no endpoint is set; tracking documents are not sent");
}

void KestoTrackingSender::Send(const std::string& payload) {
    _sent.push_back(payload);
    if (_sent.size() > HistorySize) _sent.pop_front();
    auto& queue = *_queue;
    if (queue.endpoint.empty()) return;
    if (queue.inFlight < MaxInFlight) return Post(_queue, payload);
    if (queue.waiting.size() >= MaxWaiting) {
        // With 100 waiting, removing the oldest leaves 99 and the push below brings the queue back
        // to 100.
        queue.waiting.pop_front();
        if (!queue.dropping)
            Platform::Log::Warning("tracking: {0} documents wait for the endpoint; the oldest are dropped", MaxWaiting);
        queue.dropping = true;
    }
    queue.waiting.push_back(payload);
}

void KestoTrackingSender::Post(const std::shared_ptr<Queue>& queue, std::string payload) {
    // The slot is taken before the request starts, so the decrement in the answer has its matching
    // increment.
    ++queue->inFlight;
    Platform::Http::HttpRequest request;
    request.method = Platform::Http::HttpMethod::Post;
    request.url = queue->endpoint;
    request.body = std::move(payload);
    request.timeoutMs = TimeoutMs;
    queue->http.Send(std::move(request))
        .Done([weak = std::weak_ptr<Queue>(queue)](const Platform::Result<Platform::Http::HttpResponse>& answer) {
            if (!answer) Platform::Log::Error("tracking error: {0}", answer.ErrorMessage());
            auto queue = weak.lock();
            if (!queue) return;
            // The slot is freed before Post takes it again: with 4 in flight and one document
            // waiting, the count goes 4, 3, 4.
            --queue->inFlight;
            if (queue->waiting.empty()) {
                queue->dropping = false;
                return;
            }
            auto next = std::move(queue->waiting.front());
            queue->waiting.pop_front();
            Post(queue, std::move(next));
        });
}

}  // namespace Vorn::Controller::Tracking
