/*
 * Sends tracking documents through a real HTTP client to servers on the same machine and checks
 * what arrives, what is logged and what is held back. Send starts a request while fewer than
 * MaxInFlight are under way and otherwise queues the document; pumping the client handles the
 * answers and lets queued documents go out. Beyond MaxWaiting the oldest queued documents are
 * dropped with a warning, and a failed request is logged once and not repeated.
 */
#include "controller/tracking/KestoTrackingSender.h"

#include "platform/http/CurlHttpClient.h"
#include "platform/log/Log.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <set>
#include <string>

namespace {

using namespace Vorn;
using Controller::Tracking::KestoTrackingSender;
using Platform::LogLevel;
using Testing::LoopbackServer;

// Pumps as frames would until no request is under way (at most 20 s).
void PumpUntilIdle(Platform::Http::CurlHttpClient& http) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (http.PendingCount() > 0 && std::chrono::steady_clock::now() < end) {
        http.WaitForActivity(10);
        http.Pump();
    }
    // A fatal ASSERT in a helper leaves only the helper; the calling test goes on to its own
    // checks.
    ASSERT_EQ(http.PendingCount(), 0);
}

TEST(KestoTrackingSenderTest, PostsEachDocumentAsItIsToTheEndpoint) {
    LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Answer{204, ""}; });
    Platform::Http::CurlHttpClient http;
    Platform::LogCapture log;
    KestoTrackingSender sender(http, server.BaseUrl());
    sender.Send(R"({"eventId":142,"n":1})");
    sender.Send(R"({"eventId":5,"n":2})");
    PumpUntilIdle(http);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/");
        EXPECT_EQ(request.Header("content-type"), "application/json");
    }
    // Each on its own connection: they may arrive in either order.
    std::multiset<std::string> bodies{requests[0].body, requests[1].body};
    EXPECT_EQ(bodies, (std::multiset<std::string>{R"({"eventId":142,"n":1})", R"({"eventId":5,"n":2})"}));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "tracking error"), 0);
}

TEST(KestoTrackingSenderTest, AFailedRequestCostsOneErrorLineAndTheDocument) {
    struct Case {
        const char* name;
        std::function<std::string()> endpoint;  // made inside the case, so a server lives as long as it
    };
    // A port nobody listens on, a server that answers 500, and one that never answers (cut off by
    // the two-second limit).
    std::unique_ptr<LoopbackServer> failing;
    // Like failing above, declared outside the lambda that fills it: only the URL is returned, and
    // the server must still run when the requests go out.
    std::unique_ptr<Testing::SilentServer> silent;
    for (const Case& c : std::vector<Case>{
             {"refused",
              [] {
                  // Started to be given a port and then stopped, so the URL names a port that
                  // refuses connections.
                  LoopbackServer closed([](const LoopbackServer::Request&) { return LoopbackServer::Answer{}; });
                  auto url = closed.BaseUrl();
                  closed.Stop();
                  return url;
              }},
             {"error status",
              [&] {
                  failing = std::make_unique<LoopbackServer>(
                      [](const LoopbackServer::Request&) { return LoopbackServer::Answer{500, "{}"}; });
                  return failing->BaseUrl();
              }},
             {"hung",
              [&] {
                  silent = std::make_unique<Testing::SilentServer>();
                  return silent->BaseUrl();
              }},
         }) {
        Platform::Http::CurlHttpClient http;
        Platform::LogCapture log;
        KestoTrackingSender sender(http, c.endpoint());
        sender.Send("{}");
        sender.Send("{}");
        PumpUntilIdle(http);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "tracking error: "), 2) << c.name;
        // Two documents, two lines in all: no retry and no further message.
        EXPECT_EQ(log.Lines().size(), 2u) << c.name;
    }
}

TEST(KestoTrackingSenderTest, AnEndpointThatNeverAnswersHoldsAFewRequestsAndABoundedQueue) {
    Testing::SilentServer blackHole;
    Platform::Http::CurlHttpClient http;
    Platform::LogCapture log;
    KestoTrackingSender sender(http, blackHole.BaseUrl());
    for (int i = 0; i < 150; ++i) sender.Send("{\"n\":" + std::to_string(i) + "}");
    http.Pump();
    EXPECT_EQ(http.PendingCount(), KestoTrackingSender::MaxInFlight);
    EXPECT_EQ(sender.InFlight(), KestoTrackingSender::MaxInFlight);
    EXPECT_EQ(sender.Waiting(), KestoTrackingSender::MaxWaiting);
    for (int i = 0; i < 10; ++i) sender.Send("{}");
    EXPECT_EQ(sender.Waiting(), KestoTrackingSender::MaxWaiting);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "the oldest are dropped"), 1) << "one line for the whole run of drops";
    // Every document is still in the automation history.
    EXPECT_EQ(sender.Sent().size(), 160u);
}

TEST(KestoTrackingSenderTest, WaitingDocumentsGoOutAsAnswersComeNeverMoreThanAFewAtOnce) {
    // Declared before server, so they outlive the handler that refers to them.
    std::atomic<int> underWay{0}, most{0};
    LoopbackServer server([&](const LoopbackServer::Request&) {
        const int now = ++underWay;
        // Raises most to now if it is lower. A failed exchange reloads seen: with now 3 and seen
        // 2, a thread that stores 4 first makes seen 4 and the loop ends.
        for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        // Holding the answer back makes requests overlap, so a sender that started too many would
        // be caught by the check on most.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        --underWay;
        return LoopbackServer::Answer{204, ""};
    });
    Platform::Http::CurlHttpClient http;
    Platform::LogCapture log;
    KestoTrackingSender sender(http, server.BaseUrl());
    std::multiset<std::string> sent;
    for (int i = 0; i < 24; ++i) {
        sent.insert("{\"n\":" + std::to_string(i) + "}");
        sender.Send("{\"n\":" + std::to_string(i) + "}");
    }
    // Pumping ends once no request is pending, so received can equal sent only if waiting
    // documents are started before that count drops to zero.
    PumpUntilIdle(http);
    std::multiset<std::string> received;
    for (const auto& request : server.Requests()) received.insert(request.body);
    // Comparing multisets catches a document sent twice as well as one lost.
    EXPECT_EQ(received, sent);
    EXPECT_LE(most.load(), KestoTrackingSender::MaxInFlight);
    EXPECT_EQ(sender.InFlight(), 0);
    EXPECT_EQ(sender.Waiting(), 0u);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(KestoTrackingSenderTest, WithoutAnEndpointNothingIsSent) {
    Platform::Http::CurlHttpClient http;
    Platform::LogCapture log;
    KestoTrackingSender sender(http, "");
    sender.Send("{}");
    // The document does not reach the client at all, so nothing needs pumping.
    EXPECT_EQ(http.PendingCount(), 0);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "no endpoint is set"), 1);
}

}  // namespace
