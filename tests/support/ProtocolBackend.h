#pragma once

#include "support/LoopbackServer.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Vorn::Testing {

// A backend of the game's protocol in memory, on a loopback server: accounts with secrets and
// session tokens, the two documents of each account, and an empty inbox. Enough for the client's
// login and cloud-copy roads; every request is recorded by the server.
class ProtocolBackend {
public:
    struct Account {
        std::string secret;
        std::string token;
        std::string privateData;
        std::string publicData;
    };

    // port 0: a free one.
    explicit ProtocolBackend(int port = 0);

    LoopbackServer& Server() { return *_server; }
    const LoopbackServer& Server() const { return *_server; }
    std::string BaseUrl() const { return _baseUrl; }

    // Stops listening (connections are refused) and listens again on the same port, with every
    // account kept: a backend that is down for a while. The requests seen so far are forgotten.
    void GoDown();
    void ComeUp();

    // Clients below this version are told to update.
    void SetMinimumVersion(int version);
    // Registration and login answers are held back this long.
    void SetLoginDelay(std::chrono::milliseconds delay);
    // Every request is answered with this status (0: normal service).
    void SetFailure(int status);
    // Replaces an account's documents (as another device would save them).
    void SetDocuments(const std::string& uid, std::string privateData, std::string publicData);
    Account GetAccount(const std::string& uid) const;
    int AccountCount() const;

private:
    LoopbackServer::Answer Serve(const LoopbackServer::Request& request);
    const Account* SessionAccount(const LoopbackServer::Request& request, std::string& uid) const;

    mutable std::mutex _mutex;
    std::map<std::string, Account> _accounts;
    int _nextAccount = 1;
    int _nextToken = 1;
    int _minimumVersion = 0;
    int _failure = 0;
    std::chrono::milliseconds _loginDelay{0};
    std::unique_ptr<LoopbackServer> _server;
    std::string _baseUrl;
};

}  // namespace Vorn::Testing
