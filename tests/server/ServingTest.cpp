/*
 * Runs the service over real connections while others idle, send a byte at a time, exceed the
 * connection limit or are still busy at shutdown, and checks that ordinary requests still get
 * their answers. Each test changes Settings() before StartService, then mixes raw connections,
 * where the test controls every byte, with the fixture's complete requests. Where requests must
 * overlap, threads or futures run them, and injected delays and short sleeps fix their order. The
 * metrics test instead makes a known set of requests and reads the counters back as text.
 */
#include "server/support/RawConnection.h"
#include "server/support/ServiceFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <regex>
#include <thread>
#include <vector>

namespace Vorn::Server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;
using Testing::RawConnection;

// The service under connections that are not honest players: idle ones, slow ones, too many.
class ServingTest : public Testing::ServiceFixture {};

TEST_P(ServingTest, HonestSavesAreNotDelayedBySlowAndIdleConnections) {
    // The two times are far apart so that the test can tell them apart: an unfinished request must
    // end after about 1 s, while an idle connection may last 30 s and so must still be open at the
    // end.
    Settings().requestSeconds = 1;
    Settings().keepAliveSeconds = 30;
    // All 1100 raw connections and the player's own requests come from one address, so the limit
    // must lie above their sum or the test would meet 503 answers instead of the deadline.
    Settings().maxConnectionsPerAddress = 5000;
    StartService();
    auto player = Register();
    const int port = Service().Port();
    // Far more connections than request threads (4): idle ones and ones that send a save a byte
    // at a time, which would never finish before the request deadline.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 1000; ++i) idle.push_back(std::make_unique<RawConnection>(port));
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 100; ++i) slow.push_back(std::make_unique<RawConnection>(port));
    // With a 64 character session this is 196 bytes (136 of headers, 60 of body). At one byte per
    // 50 ms it needs at least 9.8 s, far beyond the 1 s deadline, although bytes keep arriving.
    const std::string trickled = "PUT /user/get HTTP/1.1\r\nHost: x\r\nX-VORN-HEADER: " + player.session +
                                 "\r\nContent-Length: 60\r\n\r\n" + std::string(60, ' ');
    // Written by the test and read by the sending thread, hence atomic. Clearing it lets the
    // thread end at its next byte instead of sending the rest.
    std::atomic<bool> trickling{true};
    std::thread trickle([&] {
        for (size_t sent = 0; trickling && sent < trickled.size(); ++sent) {
            for (auto& connection : slow) connection->Send(trickled.substr(sent, 1));
            std::this_thread::sleep_for(50ms);
        }
    });
    Clock::duration slowest{};
    for (int revision = 1; revision <= 30; ++revision) {
        const auto begin = Clock::now();
        ASSERT_EQ(Save(player, revision), 204);
        slowest = std::max(slowest, Clock::now() - begin);
    }
    EXPECT_LT(slowest, 1s) << "a save waited beyond the request deadline";
    // The slow ones are closed at the deadline, however steadily they send; the idle ones stay.
    for (auto& connection : slow) EXPECT_TRUE(connection->ClosedWithin(3s));
    // The thread holds references to slow and trickled, so it is joined while both still exist.
    trickling = false;
    trickle.join();
    // By now the request deadline has passed. One idle connection stands for the thousand, and 10
    // ms is enough to see a close that has already happened.
    EXPECT_FALSE(idle.front()->ClosedWithin(10ms));
    auto stored = Send("GET", "user/get", "", player.session).Json();
    // privateData is a JSON document carried as a string, so it is parsed a second time. The
    // defaults turn a missing field into revision 0, which fails the comparison instead of
    // throwing.
    EXPECT_EQ(Json::parse(stored.value("privateData", "{}")).value("Revision", 0), 30);
}

TEST_P(ServingTest, ConnectionsBeyondTheLimitAre503WithRetryAfterAndOthersStayServed) {
    // The limit is filled exactly: 19 held connections and the kept one make 20, so the next one
    // is the first to be refused.
    Settings().maxConnectionsPerAddress = 20;
    StartService();
    auto player = Register();
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 19; ++i) {
        held.push_back(std::make_unique<RawConnection>(Service().Port()));
        held.back()->Send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n");
        // Waiting for the answer proves that this connection was accepted and has its place before
        // the next one opens.
        ASSERT_NE(held.back()->ReadUntil("\"ok\"", 2s).find("200 OK"), std::string::npos);
    }
    // The twentieth place: a client that keeps its connection saves on it.
    RawConnection kept(Service().Port());
    kept.Send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_NE(kept.ReadUntil("\"ok\"", 2s).find("200 OK"), std::string::npos);
    // Tries the limit both ways: with a whole request, and with a connection that sends nothing
    // and still gets the 503 to read.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Send("GET", "health").status, 503);
        RawConnection extra(Service().Port());
        const std::string answer = extra.ReadAll(2s);
        EXPECT_NE(answer.find("HTTP/1.1 503"), std::string::npos) << answer;
        EXPECT_NE(answer.find("Retry-After: 1"), std::string::npos) << answer;
    }
    const std::string body = Json{{"privateData", R"({"Revision":5})"}, {"publicData", "{}"}}.dump();
    // The save has to go over the connection that already holds a place, since a new one would be
    // refused here. Content-Length is taken from the finished body so that the two agree.
    kept.Send("PUT /user/get HTTP/1.1\r\nHost: x\r\nX-VORN-HEADER: " + player.session +
              "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    // A 204 has no body, so the blank line after the headers ends the answer.
    EXPECT_NE(kept.ReadUntil("\r\n\r\n", 2s).find("204 No Content"), std::string::npos);
    held.clear();
    // Closed connections give their places back.
    bool served = false;
    // The service notices closed connections in its own time, so this asks up to 100 times, 10 ms
    // apart, instead of expecting a place at once.
    for (int attempt = 0; attempt < 100 && !served; ++attempt) {
        served = Send("GET", "health").status == 200;
        if (!served) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(served);
}

TEST_P(ServingTest, StopWithSlowClientsConnectedAnswersWhatRunsAndIsQuick) {
    // The drain time is longer than the 2 s allowed for the stop below, so a stop that waited out
    // the half-sent requests would fail the test.
    Settings().drainSeconds = 5;
    StartService();
    auto player = Register();
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<RawConnection>(Service().Port()));
        // Sends 1 of the 100 announced body bytes, so these requests stay incomplete.
        slow.back()->Send("PUT /user/get HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{");
    }
    // Holds the next save for 700 ms. The stop begins about 150 ms into it, so some 550 ms of work
    // is left, well within the drain time.
    ASSERT_EQ(SendJson("POST", "test/faults", {{"operation", "SetData"}, {"count", 1}, {"delayMs", 700}}).status, 204);
    auto save = std::async(std::launch::async, [&] { return Save(player, 9); });
    std::this_thread::sleep_for(150ms);
    const auto begin = Clock::now();
    StopService();
    EXPECT_LT(Clock::now() - begin, 2s);
    EXPECT_EQ(save.get(), 204);
    for (auto& connection : slow) EXPECT_TRUE(connection->ClosedWithin(100ms));
    bool logged = false;
    for (const auto& line : LogLines()) logged |= line == "vorn-backend stopped: every request in flight was answered";
    EXPECT_TRUE(logged);
    // Reading the save back after a restart shows that the 204 given during the stop stood for
    // stored data, and that the session outlived the restart too.
    StartService();
    auto stored = Send("GET", "user/get", "", player.session).Json();
    EXPECT_EQ(Json::parse(stored.value("privateData", "{}")).value("Revision", 0), 9);
}

TEST_P(ServingTest, PastTheDrainDeadlineTheStopSaysWhatItLeft) {
    Settings().drainSeconds = 1;
    // With a single worker, the delayed save occupies it and the health request sent after it has
    // to wait in the queue. The sleeps between them keep that order, which decides who gets which
    // outcome.
    Settings().threads = 1;
    StartService();
    auto player = Register();
    ASSERT_EQ(SendJson("POST", "test/faults", {{"operation", "SetData"}, {"count", 1}, {"delayMs", 30000}}).status, 204);
    auto running = std::async(std::launch::async, [&] { return Save(player, 1); });
    std::this_thread::sleep_for(150ms);
    auto waiting = std::async(std::launch::async, [&] { return Send("GET", "health").status; });
    std::this_thread::sleep_for(150ms);
    const auto begin = Clock::now();
    StopService();
    EXPECT_LT(Clock::now() - begin, 3s);
    // Status 0 means that no answer came: the running save was dropped, while the queued request
    // could still be told 503.
    EXPECT_EQ(running.get(), 0);
    EXPECT_EQ(waiting.get(), 503);
    bool logged = false;
    for (const auto& line : LogLines()) {
        logged |= line.find("vorn-backend stopped: past the 1 s drain deadline 1 waiting requests were answered 503 and 1 running ones dropped") == 0;
    }
    EXPECT_TRUE(logged);
}

TEST_P(ServingTest, MetricsCountRequestsConnectionsAndWorkers) {
    struct Case {
        const char* name;
        std::string token;
    };
    // The expected counts are exact in both rounds, which needs counters that begin again at zero
    // with each StartService.
    for (const Case& c : {Case{"on loopback", ""}, Case{"with a token", "metrics-token-0123456789"}}) {
        SCOPED_TRACE(c.name);
        Settings().metricsToken = c.token;
        StartService();
        auto player = Register();
        ASSERT_EQ(Save(player, 1), 204);
        // Same revision with other documents, hence 409. With the 204 before it, SetData counts
        // two requests, as the histogram lines below expect.
        ASSERT_EQ(Save(player, 1, R"({"other":true})"), 409);
        ASSERT_EQ(Send("GET", "user/get").status, 401);
        if (!c.token.empty()) {
            EXPECT_EQ(Send("GET", "metrics").status, 401);
            EXPECT_EQ(Send("GET", "metrics", "", "", {{"Authorization", "Bearer wrong"}}).status, 401);
        }
        const auto answer = Send("GET", "metrics", "", "", {{"Authorization", "Bearer " + c.token}});
        ASSERT_EQ(answer.status, 200);
        const std::string& text = answer.body;
        for (const std::string line : {
                 R"(vorn_requests_total{operation="SetData",status="204"} 1)",
                 R"(vorn_requests_total{operation="SetData",status="409"} 1)",
                 R"(vorn_requests_total{operation="GetData",status="401"} 1)",
                 R"(vorn_requests_total{operation="Register",status="200"} 1)",
                 R"(vorn_request_duration_seconds_bucket{operation="SetData",le="+Inf"} 2)",
                 R"(vorn_request_duration_seconds_count{operation="SetData"} 2)",
                 "# TYPE vorn_request_duration_seconds histogram",
                 "# TYPE vorn_http_open_connections gauge",
                 "# TYPE vorn_worker_busy gauge",
                 "vorn_workers 4",
                 "vorn_worker_queue_length 0",
                 "vorn_http_refused_connections_total 0",
             }) {
            // The added line end makes the value match whole: "vorn_workers 4" must not be found
            // in "vorn_workers 40".
            EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << " in\n" << text;
        }
        // The storage reports its commits: the registration and the saves made some.
        std::smatch commits;
        ASSERT_TRUE(std::regex_search(text, commits, std::regex("\nvorn_storage_commit_group_size_count ([0-9]+)\n")))
            << text;
        EXPECT_GT(std::stoll(commits[1]), 0) << text;
        // Every sample line is "name{labels} value" or "name value".
        const std::regex sample(R"(^[a-z_]+(\{[a-z_]+="[^"]*"(,[a-z_]+="[^"]*")*\})? [0-9.e+-]+$|^# (HELP|TYPE) .+$)");
        size_t start = 0;
        // Takes the text line by line, the last one with or without a line end. An empty line
        // fails too, as the pattern needs a name or a "#".
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end - start);
            EXPECT_TRUE(std::regex_match(line, sample)) << line;
            start = end == std::string::npos ? text.size() : end + 1;
        }
        StopService();
    }
}

VORN_SERVICE_TEST_SUITE(ServingTest);

}  // namespace
}  // namespace Vorn::Server
