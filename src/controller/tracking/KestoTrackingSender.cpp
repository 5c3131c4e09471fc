/*
 * Keeps each tracking document in a bounded history and, if an endpoint is set, posts it without
 * waiting for the outcome.
 */
#include "controller/tracking/KestoTrackingSender.h"

#include "platform/http/IHttpClient.h"
#include "platform/log/Log.h"

namespace Vorn::Controller::Tracking {

KestoTrackingSender::KestoTrackingSender(Platform::Http::IHttpClient& http, std::string endpoint)
    : _http(http), _endpoint(std::move(endpoint)) {
    if (_endpoint.empty()) Platform::Log::Info("tracking: no endpoint is set; tracking documents are not sent");
}

void KestoTrackingSender::Send(const std::string& payload) {
    // Recorded before the endpoint check, so the history also holds documents that are not posted.
    _sent.push_back(payload);
    // One pop is enough because each call adds one: the 1001st document pushes out the oldest.
    if (_sent.size() > HistorySize) _sent.pop_front();
    if (_endpoint.empty()) return;
    Platform::Http::HttpRequest request;
    request.method = Platform::Http::HttpMethod::Post;
    request.url = _endpoint;
    request.body = payload;
    request.timeoutMs = TimeoutMs;
    // The continuation holds nothing of this sender: it may run after the sender is gone.
    _http.Send(std::move(request)).Catch([](const Platform::Error& error) {
        Platform::Log::Error("tracking error: {0}", error.message);
    });
}

}  // namespace Vorn::Controller::Tracking
