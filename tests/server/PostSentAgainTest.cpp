// An inbox post whose answer never came: libcurl (the game's HTTP client) sends a request once
// more on a new connection when a kept-alive one ends without any answer, which is what a player
// meets when the instance behind a balancer dies between storing a post and answering it. The
// post must be stored once when it names itself, as the game's posts do.
#include "server/support/ServiceFixture.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Vorn::Server {
namespace {

using Json = nlohmann::json;

// Reads one HTTP message (head and a Content-Length body) from a socket; nothing when it ended.
std::optional<std::string> ReadMessage(int socket, std::string& pending) {
    auto fill = [&] {
        char chunk[4096];
        const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        pending.append(chunk, static_cast<size_t>(got));
        return true;
    };
    size_t end;
    while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
        if (!fill()) return std::nullopt;
    }
    size_t length = 0;
    std::string head = pending.substr(0, end);
    for (auto& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (auto at = head.find("\r\ncontent-length:"); at != std::string::npos) length = std::stoul(head.substr(at + 17));
    while (pending.size() < end + 4 + length) {
        if (!fill()) return std::nullopt;
    }
    std::string message = pending.substr(0, end + 4 + length);
    pending.erase(0, message.size());
    return message;
}

// A loopback proxy in front of the service that, once asked, passes a POST on but ends the
// player's connection instead of passing its answer on: the post is stored, its answer lost.
class AnswerDroppingProxy {
public:
    explicit AnswerDroppingProxy(int servicePort) : _servicePort(servicePort) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(_listener, 8);
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        _port = ntohs(address.sin_port);
        // A few connections at most: the test makes two.
        _thread = std::thread([this] {
            for (int accepted = 0; accepted < 4; ++accepted) {
                const int client = ::accept(_listener, nullptr, nullptr);
                if (client < 0) return;
                Serve(client);
            }
        });
    }
    ~AnswerDroppingProxy() {
        ::shutdown(_listener, SHUT_RDWR);
        ::close(_listener);
        _thread.join();
    }
    int Port() const { return _port; }
    void DropNextPostsAnswer() { _drop = true; }
    int PostsSeen() const { return _posts; }

private:
    // One player connection after another, each on a connection of its own to the service.
    void Serve(int client) {
        const int service = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(_servicePort));
        if (::connect(service, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            std::string fromClient, fromService;
            while (auto request = ReadMessage(client, fromClient)) {
                const bool post = request->rfind("POST ", 0) == 0;
                if (post) ++_posts;
                if (::send(service, request->data(), request->size(), MSG_NOSIGNAL) < 0) break;
                auto answer = ReadMessage(service, fromService);
                if (!answer || (post && _drop.exchange(false))) break;
                if (::send(client, answer->data(), answer->size(), MSG_NOSIGNAL) < 0) break;
            }
        }
        ::close(service);
        ::close(client);
    }

    const int _servicePort;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _drop{false};
    std::atomic<int> _posts{0};
    std::thread _thread;
};

class PostSentAgainTest : public Testing::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        StartService();
    }

    // Through the proxy, on one kept-alive connection as the game's client keeps it: a read of
    // the inbox, then a post whose answer the proxy drops. Answers the post's status.
    long ReadThenPost(const Testing::TestPlayer& from, const std::string& to, const std::string& requestId) {
        AnswerDroppingProxy proxy(Service().Port());
        const std::string base = "http://127.0.0.1:" + std::to_string(proxy.Port()) + "/";
        CURL* easy = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, ("X-VORN-HEADER: " + from.session).c_str());
        headers = curl_slist_append(headers, "Content-Type: application/json");
        if (!requestId.empty()) headers = curl_slist_append(headers, ("X-VORN-REQUEST-ID: " + requestId).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 10'000L);
        // The answers' bodies are not read.
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
        curl_easy_setopt(easy, CURLOPT_URL, (base + "user/get").c_str());
        EXPECT_EQ(curl_easy_perform(easy), CURLE_OK);
        proxy.DropNextPostsAnswer();
        const std::string body = Json{{"payload", R"({"action":1})"}}.dump();
        curl_easy_setopt(easy, CURLOPT_URL, (base + "user/inbox/" + to).c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
        const CURLcode done = curl_easy_perform(easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
        EXPECT_EQ(done, CURLE_OK) << curl_easy_strerror(done);
        // libcurl sent the post again on a new connection: the service got it twice.
        EXPECT_EQ(proxy.PostsSeen(), 2);
        return status;
    }
    size_t InboxSize(const Testing::TestPlayer& player) {
        return Send("GET", "user/get", "", player.session).Json()["inbox"].size();
    }
};

TEST_P(PostSentAgainTest, APostWhoseAnswerWasLostIsStoredOnceUnderItsRequestId) {
    auto alice = LinkedPlayer("alice");
    auto bob = LinkedPlayer("bob");
    MakeFriends("alice", "bob");
    EXPECT_EQ(ReadThenPost(alice, "bob", "4f1c2a9e0b7d43a6a8e5c3b2d1f09e87"), 204);
    EXPECT_EQ(InboxSize(bob), 1u);
    // Without a request id the service cannot tell the copy from a second post.
    EXPECT_EQ(ReadThenPost(alice, "bob", ""), 204);
    EXPECT_EQ(InboxSize(bob), 3u);
}

VORN_SERVICE_TEST_SUITE(PostSentAgainTest);

}  // namespace
}  // namespace Vorn::Server
