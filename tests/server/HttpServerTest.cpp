#include "server/http/HttpServer.h"
#include "server/support/RawConnection.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vorn::Server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Testing::RawConnection;

// A gate a handler waits at until the test opens it.
class Gate {
public:
    void Open() {
        {
            std::lock_guard lock(_mutex);
            _open = true;
        }
        _changed.notify_all();
    }
    void Wait() {
        std::unique_lock lock(_mutex);
        _changed.wait_for(lock, 10s, [this] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

// A server whose handler echoes the method and path; "/wait" waits at the gate first. What the
// handler saw and what the server refused by itself are kept.
class HttpServerTest : public ::testing::Test {
protected:
    void Start(HttpServerSettings settings = {}) {
        settings.address = "127.0.0.1";
        settings.port = 0;
        server = std::make_unique<HttpServer>(
            settings,
            [this](const HttpRequest& request) {
                started.fetch_add(1);
                if (request.path == "/wait") gate.Wait();
                if (request.path == "/big") return HttpResponse{200, std::string(64 << 20, 'b'), "text/plain", {}};
                if (request.path.starts_with("/block/")) return HttpResponse{200, Block(request.path), "text/plain", {}};
                if (request.path == "/shared") {
                    HttpResponse response;
                    response.contentType = "application/octet-stream";
                    response.sharedBody = shared;
                    return response;
                }
                std::lock_guard lock(mutex);
                seen.push_back(request);
                return HttpResponse{200, request.method + " " + request.path + " " + request.body, "text/plain", {}};
            },
            [this](const HttpRequest& request, const HttpResponse& response) {
                std::lock_guard lock(mutex);
                refusals.emplace_back(request.method + " " + std::to_string(response.status));
            });
        auto bound = server->Start();
        ASSERT_TRUE(bound.Ok()) << bound.ErrorMessage();
        port = *bound;
    }
    // An honest request on a connection of its own; the status, 0 for none.
    int Honest(const std::string& path = "/save") {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        auto answer = client.Get(path);
        return answer ? answer->status : 0;
    }
    static std::string Get(const std::string& path) { return "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n"; }
    // The answer of "/block/...": 48 KiB made from its path, a different one for every path.
    static std::string Block(const std::string& path) {
        std::string bytes(48 * 1024, '\0');
        const size_t seed = std::hash<std::string>{}(path);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + (seed + i * 7) % 26);
        return bytes;
    }

    std::unique_ptr<HttpServer> server;
    int port = 0;
    Gate gate;
    std::atomic<int> started{0};
    std::mutex mutex;
    std::vector<HttpRequest> seen;
    std::vector<std::string> refusals;
    // The body of "/shared": larger than what the sockets' buffers hold on the way.
    std::shared_ptr<const std::string> shared = [] {
        std::string bytes(12 << 20, '\0');
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761U) >> 13);
        return std::make_shared<const std::string>(std::move(bytes));
    }();
};

// A client that reads an answer at a steady rate from a small receive buffer, so that the
// server's writes wait on it; it stops reading after `stopAfter` bytes. Answers what it read.
std::string ReadPaced(int port, const std::string& request, double bytesPerSecond, size_t stopAfter,
                      std::chrono::milliseconds patience) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int small = 64 * 1024;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string out;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        const auto begin = Clock::now();
        while (Clock::now() - begin < patience) {
            if (out.size() >= stopAfter) {
                std::this_thread::sleep_for(10ms);
                continue;
            }
            // Ahead of the rate: wait until it catches up.
            const auto due = begin + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(static_cast<double>(out.size()) / bytesPerSecond));
            if (Clock::now() < due) std::this_thread::sleep_until(due);
            char buffer[16 * 1024];
            pollfd poll{fd, POLLIN, 0};
            if (::poll(&poll, 1, 100) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            out.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return out;
}

TEST_F(HttpServerTest, ConnectionsBeyondALimitAreAnswered503WithRetryAfter) {
    struct Case {
        const char* name;
        int total;
        int perAddress;
    };
    for (const Case& c : {Case{"in all", 3, 100}, Case{"per address", 100, 3}}) {
        SCOPED_TRACE(c.name);
        HttpServerSettings settings;
        settings.maxConnections = c.total;
        settings.maxConnectionsPerAddress = c.perAddress;
        Start(settings);
        std::vector<std::unique_ptr<RawConnection>> held;
        for (int i = 0; i < 3; ++i) {
            held.push_back(std::make_unique<RawConnection>(port));
            // Answered, so it is surely counted before the next one connects.
            ASSERT_TRUE(held.back()->Send(Get("/held")));
            ASSERT_NE(held.back()->ReadUntil("held", 2s).find("200 OK"), std::string::npos);
        }
        RawConnection extra(port);
        extra.Send(Get("/extra"));
        const std::string answer = extra.ReadAll(3s);
        EXPECT_NE(answer.find("HTTP/1.1 503"), std::string::npos) << answer;
        EXPECT_NE(answer.find("Retry-After: 1"), std::string::npos) << answer;
        EXPECT_EQ(server->Stats().refusedConnections, 1);
        // A place that comes free is taken again.
        held.front()->Close();
        bool served = false;
        for (int attempt = 0; attempt < 50 && !served; ++attempt) {
            served = Honest() == 200;
            if (!served) std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(served);
        server->Stop(0ms);
        server.reset();
    }
}

TEST_F(HttpServerTest, IdleAndSlowConnectionsHoldNoWorkerAndMeetTheirDeadlines) {
    HttpServerSettings settings;
    settings.workers = 2;
    settings.requestDeadline = 600ms;
    settings.keepAliveIdle = 400ms;
    settings.maxConnectionsPerAddress = 1000;
    Start(settings);
    // Far more idle connections than workers, and clients that trickle a request a byte at a time.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<RawConnection>(port));
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 20; ++i) slow.push_back(std::make_unique<RawConnection>(port));
    std::atomic<bool> trickling{true};
    std::vector<int> closedAfterMs(slow.size(), -1);
    std::thread trickle([&] {
        const std::string request = "PUT /slow HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n" + std::string(100000, 'x');
        const auto begin = Clock::now();
        for (size_t sent = 0; trickling && sent < request.size(); ++sent) {
            for (size_t i = 0; i < slow.size(); ++i) {
                if (closedAfterMs[i] < 0 && !slow[i]->Send(request.substr(sent, 1))) {
                    closedAfterMs[i] = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin).count());
                }
            }
            std::this_thread::sleep_for(20ms);
        }
    });
    // Honest requests meanwhile are answered at once.
    for (int i = 0; i < 20; ++i) {
        const auto begin = Clock::now();
        EXPECT_EQ(Honest(), 200);
        EXPECT_LT(Clock::now() - begin, 300ms);
    }
    // The slow ones are cut at the request deadline although they keep sending; the idle ones at
    // the idle time-out.
    for (auto& connection : slow) EXPECT_TRUE(connection->ClosedWithin(2s));
    for (auto& connection : idle) EXPECT_TRUE(connection->ClosedWithin(2s));
    trickling = false;
    trickle.join();
    EXPECT_GE(server->Stats().timedOutRequests, 20);
    {
        std::lock_guard lock(mutex);
        for (const auto& request : seen) EXPECT_NE(request.path, "/slow");
    }
    // A client that does not read its answer loses its connection at the deadline too.
    const int64_t before = server->Stats().timedOutRequests;
    RawConnection notReading(port);
    notReading.Send(Get("/big"));
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(server->Stats().timedOutRequests, before + 1);
    EXPECT_EQ(Honest(), 200);
    // A kept-alive connection is closed after the idle time-out too.
    RawConnection kept(port);
    kept.Send(Get("/one"));
    EXPECT_NE(kept.ReadUntil("/one", 2s).find("200 OK"), std::string::npos);
    const auto begin = Clock::now();
    EXPECT_TRUE(kept.ClosedWithin(2s));
    EXPECT_GE(Clock::now() - begin, 300ms);
}

TEST_F(HttpServerTest, ALargeAnswerReachesASlowReaderWholeAndAReaderThatStopsIsCut) {
    HttpServerSettings settings;
    // Long enough that a busy machine's scheduling does not pass for a stalled reader.
    settings.requestDeadline = 500ms;
    Start(settings);
    // 12 MiB at 8 MiB/s: three request deadlines, well within its time at the lowest rate.
    const std::string request = "GET /shared HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    const std::string answer = ReadPaced(port, request, 8 << 20, SIZE_MAX, 10s);
    const size_t headerEnd = answer.find("\r\n\r\n");
    ASSERT_NE(headerEnd, std::string::npos);
    EXPECT_NE(answer.find("Content-Length: " + std::to_string(shared->size())), std::string::npos);
    EXPECT_TRUE(answer.substr(headerEnd + 4) == *shared) << "got " << answer.size() - headerEnd - 4 << " body bytes";
    EXPECT_EQ(server->Stats().timedOutRequests, 0);
    // One that reads a part and then nothing more loses its connection a deadline later.
    const std::string part = ReadPaced(port, request, 64 << 20, 1 << 20, 1500ms);
    EXPECT_LT(part.size(), shared->size());
    EXPECT_EQ(server->Stats().timedOutRequests, 1);
    EXPECT_EQ(Honest(), 200);
}

// Many pipelined answers to a client that reads nothing for a while: they fill the sockets'
// buffers, so that sending an answer stops part of the way and has to go on once the client
// reads. Every answer arrives whole, once, and in order.
TEST_F(HttpServerTest, PipelinedAnswersToAClientThatWaitsArriveWholeAndInOrder) {
    Start();
    constexpr int Requests = 300;  // 14 MiB of answers, more than loopback's buffers hold
    std::string requests;
    for (int i = 0; i < Requests; ++i) requests += Get("/block/" + std::to_string(i));
    requests += "GET /close HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    RawConnection connection(port);
    ASSERT_TRUE(connection.Send(requests));
    std::this_thread::sleep_for(300ms);
    const std::string answers = connection.ReadAll(10s);
    size_t at = 0;
    for (int i = 0; i < Requests; ++i) {
        const size_t headerEnd = answers.find("\r\n\r\n", at);
        ASSERT_NE(headerEnd, std::string::npos) << "answer " << i << " of " << Requests << " missing";
        const std::string header = answers.substr(at, headerEnd - at);
        ASSERT_TRUE(header.starts_with("HTTP/1.1 200 OK")) << i << ": " << header;
        ASSERT_NE(header.find("Content-Length: 49152"), std::string::npos) << i << ": " << header;
        const std::string body = answers.substr(headerEnd + 4, 48 * 1024);
        ASSERT_TRUE(body == Block("/block/" + std::to_string(i))) << "answer " << i << " is not its own";
        at = headerEnd + 4 + 48 * 1024;
    }
    EXPECT_NE(answers.find("GET /close", at), std::string::npos);
    EXPECT_EQ(server->Stats().timedOutRequests, 0);
}

TEST_F(HttpServerTest, SpeaksHttpAsClientsSendIt) {
    HttpServerSettings settings;
    settings.maxBodyBytes = 1000;
    settings.maxHeaderBytes = 2000;
    Start(settings);
    struct Case {
        const char* name;
        std::string sent;
        std::vector<std::string> expected;  // in this order
    };
    const std::vector<Case> cases = {
        {"a decoded path without its query", "GET /user/lookup/a%20b%0A+c?x=%41 HTTP/1.1\r\nHost: x\r\n\r\n",
         {"200 OK", "GET /user/lookup/a b\n+c "}},
        {"two pipelined requests in order", Get("/first") + Get("/second"), {"GET /first", "GET /second"}},
        {"a body after 100 Continue",
         "PUT /put HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\nbody",
         {"100 Continue", "200 OK", "PUT /put body"}},
        {"HEAD as GET without the body", "HEAD /head HTTP/1.1\r\nHost: x\r\n\r\n", {"200 OK", "Content-Length: 10\r\n"}},
        {"a body over the limit", "PUT /big HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, 'x'),
         {"413 Payload Too Large", "request body too large"}},
        {"a header over the limit", "GET /h HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(3000, 'x') + "\r\n\r\n",
         {"431", "request header too large"}},
        {"a broken request line", "GET\x01 / HTTP/1.1\r\n\r\n", {"400 Bad Request", "malformed request"}},
        {"a broken header", "GET / HTTP/1.1\r\nNo colon here\r\n\r\n", {"400 Bad Request"}},
    };
    for (const auto& c : cases) {
        RawConnection connection(port);
        connection.Send(c.sent + "GET /close HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        const std::string answer = connection.ReadAll(3s);
        size_t at = 0;
        for (const auto& part : c.expected) {
            const size_t found = answer.find(part, at);
            ASSERT_NE(found, std::string::npos) << c.name << ": " << part << " in " << answer;
            at = found + part.size();
        }
        if (std::string(c.name) == "HEAD as GET without the body") {
            EXPECT_EQ(answer.find("GET /head"), std::string::npos) << answer;
        }
    }
    std::lock_guard lock(mutex);
    // What the parser read before it stopped: the method unless the request line was at fault.
    EXPECT_EQ(refusals, (std::vector<std::string>{"PUT 413", "GET 431", " 400", "GET 400"}));
}

TEST_F(HttpServerTest, StopClosesIdleConnectionsAtOnceAndLetsRequestsInFlightFinish) {
    Start();
    RawConnection idle(port);
    RawConnection halfSent(port);
    halfSent.Send("PUT /save HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\nabc");
    RawConnection inFlight(port);
    inFlight.Send(Get("/wait"));
    while (started.load() == 0) std::this_thread::sleep_for(1ms);

    const auto begin = Clock::now();
    auto stopping = std::async(std::launch::async, [&] { return server->Stop(5s); });
    EXPECT_TRUE(idle.ClosedWithin(1s));
    EXPECT_TRUE(halfSent.ClosedWithin(1s));
    EXPECT_LT(Clock::now() - begin, 1s);
    // New connections are no longer taken.
    EXPECT_EQ(Honest(), 0);
    gate.Open();
    const std::string answer = inFlight.ReadAll(3s);
    EXPECT_NE(answer.find("200 OK"), std::string::npos) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    const auto outcome = stopping.get();
    EXPECT_EQ(outcome.answeredUnavailable, 0);
    EXPECT_EQ(outcome.dropped, 0);
    EXPECT_LT(Clock::now() - begin, 2s);
}

TEST_F(HttpServerTest, PastTheDrainDeadlineWaitingRequestsAre503AndRunningOnesDropped) {
    HttpServerSettings settings;
    settings.workers = 1;
    Start(settings);
    RawConnection running(port);
    running.Send(Get("/wait"));
    while (started.load() == 0) std::this_thread::sleep_for(1ms);
    RawConnection waiting(port);
    waiting.Send(Get("/queued"));
    while (server->Stats().queuedRequests == 0) std::this_thread::sleep_for(1ms);

    const auto begin = Clock::now();
    auto stopping = std::async(std::launch::async, [&] { return server->Stop(300ms); });
    const std::string queuedAnswer = waiting.ReadAll(3s);
    EXPECT_NE(queuedAnswer.find("503 Service Unavailable"), std::string::npos) << queuedAnswer;
    EXPECT_NE(queuedAnswer.find("Retry-After"), std::string::npos) << queuedAnswer;
    EXPECT_EQ(running.ReadAll(3s), "");
    EXPECT_LT(Clock::now() - begin, 2s);
    gate.Open();
    const auto outcome = stopping.get();
    EXPECT_EQ(outcome.answeredUnavailable, 1);
    EXPECT_EQ(outcome.dropped, 1);
    std::lock_guard lock(mutex);
    for (const auto& request : seen) EXPECT_NE(request.path, "/queued");
}

}  // namespace
}  // namespace Vorn::Server
