/*
 * Runs the curl based client against servers on the loopback address and checks what goes over the
 * wire and how each answer settles. Send returns a promise, and pumping the client moves the
 * transfer on until that promise resolves or is rejected. The servers record the requests they
 * get, so a test can also prove that nothing was sent. Refused requests, size limits, timeouts,
 * certificate checks and the end of the client's life are covered in turn.
 */
#include "platform/http/CurlHttpClient.h"

#include "platform/store/TempFolder.h"
#include "support/HttpAwait.h"
#include "support/LoopbackServer.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

namespace Vorn::Platform::Http {
namespace {

using Testing::LoopbackServer;
using Testing::PumpUntilSettled;

// Returns the method and path as JSON with status 200. The text is joined without escaping, which
// suits the plain paths used here. Tests that need the body or headers read them from the server's
// recorded requests.
LoopbackServer::Answer Echo(const LoopbackServer::Request& request) {
    return {200, "{\"method\":\"" + request.method + "\",\"path\":\"" + request.path + "\"}"};
}

TEST(CurlHttpClientTest, SendsEachMethodWithItsBodyAndHeaders) {
    LoopbackServer server(&Echo);
    CurlHttpClient client;
    // Shared headers travel as a pointer next to the request's own map, and both sets must arrive.
    auto shared = std::make_shared<HeaderMap>(HeaderMap{{"X-Shared", "one"}});

    struct Case {
        HttpMethod method;
        std::optional<std::string> body;
        const char* expectedMethod;
    };
    const Case cases[] = {
        {HttpMethod::Get, std::nullopt, "GET"},
        {HttpMethod::Post, std::string("{\"a\":1}"), "POST"},
        {HttpMethod::Put, std::string("{\"b\":\"x\"}"), "PUT"},
        {HttpMethod::Delete, std::string("{\"seqId\":4}"), "DELETE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedMethod);
        // The server is reused for all cases, so its record is emptied to make the count of one
        // below hold for each.
        server.ClearRequests();
        HttpRequest request{c.method, server.BaseUrl() + "user/get", {{"X-Own", "two"}}, shared, c.body};
        auto answer = client.Send(request);
        EXPECT_TRUE(answer.IsPending()) << "an answer arrives in a later pump, never inside Send";
        // Asserted rather than expected, because the value may only be read once the promise has
        // resolved.
        ASSERT_TRUE(PumpUntilSettled(client, answer));
        ASSERT_TRUE(answer.IsResolved()) << answer.GetError().message;
        EXPECT_EQ(answer.GetValue().status, 200);

        auto seen = server.Requests();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, c.expectedMethod);
        // The base URL ends in a slash, so "user/get" appended to it arrives as "/user/get".
        EXPECT_EQ(seen[0].path, "/user/get");
        EXPECT_EQ(seen[0].body, c.body.value_or(""));
        EXPECT_EQ(seen[0].Header("X-Shared"), "one");
        EXPECT_EQ(seen[0].Header("X-Own"), "two");
        // The test sets no content type itself, so the client has to add the JSON type whenever
        // there is a body.
        if (c.body) {
            EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
        }
    }
}

TEST(CurlHttpClientTest, SharedHeadersAreReadWhenTheRequestIsSent) {
    LoopbackServer server(&Echo);
    CurlHttpClient client;
    auto shared = std::make_shared<HeaderMap>();
    HttpRequest request{HttpMethod::Get, server.BaseUrl() + "a", {}, shared, std::nullopt};

    // The first request is settled before the map changes, so it surely went out without the
    // header. The second Send uses the same request object, and the new value shows that the map
    // is read per Send and not when the request is built.
    auto first = client.Send(request);
    ASSERT_TRUE(PumpUntilSettled(client, first));
    (*shared)["X-VORN-HEADER"] = "token-2";
    auto second = client.Send(request);
    ASSERT_TRUE(PumpUntilSettled(client, second));

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].HasHeader("X-VORN-HEADER"));
    EXPECT_EQ(seen[1].Header("X-VORN-HEADER"), "token-2");
}

TEST(CurlHttpClientTest, StatusesOutside2xxFailAndRedirectsAreNotFollowed) {
    struct Case {
        int status;
        bool succeeds;
    };
    // Success means the 2xx range, so 204 passes as well as 200. A 302 is reported as a failure
    // like any other status and is not turned into a second request.
    const Case cases[] = {{200, true}, {204, true}, {302, false}, {404, false}, {500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The handler refers to the current case, which is fine because the server is rebuilt in
        // each round and ends with it.
        LoopbackServer server([&](const LoopbackServer::Request&) {
            LoopbackServer::Answer answer{c.status, "{}"};
            return answer;
        });
        CurlHttpClient client;
        auto answer = client.Send({HttpMethod::Get, server.BaseUrl() + "x", {}, nullptr, std::nullopt});
        ASSERT_TRUE(PumpUntilSettled(client, answer));
        EXPECT_EQ(answer.IsResolved(), c.succeeds);
        if (!c.succeeds) {
            // A status of 404, for example, gives the message "HTTP 404".
            EXPECT_EQ(answer.GetError().message, "HTTP " + std::to_string(c.status));
        }
        // Exactly one request also shows that a failed status is not retried.
        EXPECT_EQ(server.RequestCount(), 1u);
    }
}

TEST(CurlHttpClientTest, AnswersOverTheLimitFail) {
    struct Case {
        std::size_t size;
        bool chunked;
        bool succeeds;
    };
    // The limit is inclusive: 1048576 bytes pass and 1048577 fail. It equals the default in
    // HttpClientSettings, so the two must change together.
    const std::size_t limit = 1024 * 1024;
    const Case cases[] = {
        {limit, false, true}, {limit + 1, false, false}, {limit, true, true}, {limit + 1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << (c.chunked ? " chunked" : " with length"));
        LoopbackServer server([&](const LoopbackServer::Request&) {
            LoopbackServer::Answer answer{200, std::string(c.size, 'x'), "application/json"};
            // A chunked answer announces no total length, so the client has to count bytes as they
            // arrive instead of relying on a header.
            answer.chunked = c.chunked;
            return answer;
        });
        CurlHttpClient client;
        auto answer = client.Send({HttpMethod::Get, server.BaseUrl() + "big", {}, nullptr, std::nullopt});
        ASSERT_TRUE(PumpUntilSettled(client, answer));
        ASSERT_EQ(answer.IsResolved(), c.succeeds);
        if (c.succeeds) {
            EXPECT_EQ(answer.GetValue().body.size(), c.size);
        } else {
            EXPECT_EQ(answer.GetError().message, "answer larger than 1048576 bytes");
        }
    }
}

TEST(CurlHttpClientTest, RefusesUnsafeRequestsBeforeSendingAnything) {
    LoopbackServer server(&Echo);
    const std::string port = std::to_string(server.Port());
    struct Case {
        std::string url;
        HeaderMap headers;
        std::string error;
    };
    // The cases cover plain http to a remote host, a scheme other than http, a URL without a
    // scheme, and bad headers. A CR LF inside a value would end that header line and start another
    // one, and a space is not allowed in a name.
    const Case cases[] = {
        {"http://example.invalid/", {}, "plain http is allowed to loopback addresses only"},
        {"ftp://127.0.0.1:" + port + "/", {}, "unsupported URL scheme"},
        {"user/get", {}, "malformed URL"},
        {server.BaseUrl(), {{"X-VORN-HEADER", "abc\r\nX-Injected: 1"}}, "refused a header that is not printable text"},
        {server.BaseUrl(), {{"Bad Name", "v"}}, "refused a header that is not printable text"},
    };
    CurlHttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto answer = client.Send({HttpMethod::Get, c.url, c.headers, nullptr, std::nullopt});
        // Checked without pumping: unlike network failures, these refusals are already settled
        // when Send returns.
        ASSERT_TRUE(answer.IsRejected());
        EXPECT_EQ(answer.GetError().message, c.error);
    }
    // A refused request must not stay in the pending list or touch the server.
    EXPECT_EQ(client.PendingCount(), 0);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(CurlHttpClientTest, AHangingServerTimesOutAndAClosedPortFails) {
    Testing::SilentServer silent;
    HttpClientSettings settings;
    // A short total timeout keeps the test quick, while the ten seconds given to the wait are only
    // an upper bound for slow machines.
    settings.totalTimeoutMs = 300;
    CurlHttpClient client(settings);

    auto hanging = client.Send({HttpMethod::Get, silent.BaseUrl() + "user/get", {}, nullptr, std::nullopt});
    ASSERT_TRUE(PumpUntilSettled(client, hanging, std::chrono::seconds(10)));
    ASSERT_TRUE(hanging.IsRejected());
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(hanging.GetError().message.find("imed out"), std::string::npos) << hanging.GetError().message;

    int closedPort;
    {
        // Started only to obtain a port number. Once the block ends nothing listens there, so the
        // connection is refused.
        LoopbackServer gone(&Echo);
        closedPort = gone.Port();
    }
    auto refused = client.Send({HttpMethod::Get, "http://127.0.0.1:" + std::to_string(closedPort) + "/", {}, nullptr, std::nullopt});
    ASSERT_TRUE(PumpUntilSettled(client, refused));
    EXPECT_TRUE(refused.IsRejected());
}

TEST(CurlHttpClientTest, DefaultLimits) {
    HttpClientSettings settings;
    EXPECT_EQ(settings.connectTimeoutMs, 10'000);
    EXPECT_EQ(settings.totalTimeoutMs, 30'000);
    EXPECT_EQ(settings.maxResponseBytes, 1024u * 1024u);
    EXPECT_TRUE(settings.extraCaFile.empty());
}

TEST(CurlHttpClientTest, TlsIsVerifiedAgainstTheSystemAndTheExtraAuthority) {
    Testing::TempFolder folder;
    // The certificate files live in the temporary folder, which is declared first and so is
    // removed last.
    Testing::TestCertificates certificates(folder.Path());
    LoopbackServer server(&Echo, LoopbackServer::Tls{certificates.serverCertFile, certificates.serverKeyFile});

    struct Case {
        const char* name;
        std::string extraCa;
        bool succeeds;
    };
    // The server's certificate comes from an authority made for the test, so neither the system's
    // authorities nor an unrelated one can vouch for it. Only the matching file lets the handshake
    // finish.
    const Case cases[] = {
        {"system authorities only", "", false},
        {"an unrelated authority", certificates.otherCaFile, false},
        {"the server's authority", certificates.caFile, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClientSettings settings;
        settings.extraCaFile = c.extraCa;
        CurlHttpClient client(settings);
        auto answer = client.Send({HttpMethod::Get, server.BaseUrl() + "user/get", {}, nullptr, std::nullopt});
        ASSERT_TRUE(PumpUntilSettled(client, answer));
        EXPECT_EQ(answer.IsResolved(), c.succeeds) << (answer.IsRejected() ? answer.GetError().message : "");
    }
    // Only the accepted connection got as far as a request.
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(CurlHttpClientTest, ARequestUnderWayWhenTheClientGoesNeverSettles) {
    Testing::SilentServer silent;
    // Declared outside the block so that it can still be looked at after the client is gone.
    Promise<HttpResponse> answer;
    {
        CurlHttpClient client;
        answer = client.Send({HttpMethod::Get, silent.BaseUrl(), {}, nullptr, std::nullopt});
        // One pump sets the transfer going without finishing it. Destroying the client then drops
        // the request without rejecting it, so code waiting on such a promise must not count on
        // any continuation running.
        client.Pump();
        EXPECT_EQ(client.PendingCount(), 1);
    }
    EXPECT_TRUE(answer.IsPending());
}

}  // namespace
}  // namespace Vorn::Platform::Http
