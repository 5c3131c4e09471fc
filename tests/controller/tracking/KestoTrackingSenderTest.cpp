/*
 * Sends tracking documents through a real HTTP client to servers on the local machine and checks
 * what arrives or what is logged. Send only starts a request, so the tests pump the client until
 * nothing is pending before they look at the results. A failed request ends as one error line in
 * the log and is not tried again.
 */
#include "controller/tracking/KestoTrackingSender.h"

#include "platform/http/CurlHttpClient.h"
#include "platform/log/Log.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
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
    // The deadline keeps a request that does not finish from hanging the test run.
    while (http.PendingCount() > 0 && std::chrono::steady_clock::now() < end) {
        http.WaitForActivity(10);
        http.Pump();
    }
    // A failed ASSERT returns from this helper only, so the calling test carries on with its own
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
    // Both servers are declared outside the loop, so they outlive the client that talks to them in
    // their case.
    std::unique_ptr<Testing::SilentServer> silent;
    for (const Case& c : std::vector<Case>{
             {"refused",
              [] {
                  // Starting a server and stopping it again yields an address whose port has just
                  // been given up, so connecting to it is refused.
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
        // A new client and a new log for each case, so the counts below start from zero.
        Platform::Http::CurlHttpClient http;
        Platform::LogCapture log;
        // The endpoint function is called here, and this is when the server of the case is
        // started.
        KestoTrackingSender sender(http, c.endpoint());
        sender.Send("{}");
        sender.Send("{}");
        PumpUntilIdle(http);
        // Two documents are sent and two lines are expected, so each failure is logged once and
        // separately.
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "tracking error: "), 2) << c.name;
        // No other line of any level may appear beside the two errors.
        EXPECT_EQ(log.Lines().size(), 2u) << c.name;
    }
}

TEST(KestoTrackingSenderTest, WithoutAnEndpointNothingIsSent) {
    Platform::Http::CurlHttpClient http;
    Platform::LogCapture log;
    KestoTrackingSender sender(http, "");
    sender.Send("{}");
    // Checked without pumping, because no request may have been started at all.
    EXPECT_EQ(http.PendingCount(), 0);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "no endpoint is set"), 1);
}

}  // namespace
