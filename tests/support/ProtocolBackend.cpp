/*
 * Plays the game's backend by answering requests from a map of accounts that the test can also
 * reach directly. Requests enter through Serve, which the loopback server calls, while the setters
 * and getters come from the test; both sides take the same mutex. Registration or login hands out
 * a session token, and the remaining routes find the account by that token.
 */
#include "support/ProtocolBackend.h"

#include <nlohmann/json.hpp>

namespace Vorn::Testing {

// The base URL is read from the running server, which works because _server is declared, and so
// initialised, before _baseUrl.
ProtocolBackend::ProtocolBackend(int port)
    : _server(std::make_unique<LoopbackServer>([this](const LoopbackServer::Request& r) { return Serve(r); },
                                               std::nullopt, port)),
      _baseUrl(_server->BaseUrl()) {}

// Server() dereferences this pointer, so it must not be called again until ComeUp has run.
void ProtocolBackend::GoDown() { _server.reset(); }

void ProtocolBackend::ComeUp() {
    // The port is what follows the last colon of the saved URL, so clients holding that URL find
    // the backend again.
    const int port = std::stoi(_baseUrl.substr(_baseUrl.rfind(':') + 1));
    _server = std::make_unique<LoopbackServer>([this](const LoopbackServer::Request& r) { return Serve(r); },
                                               std::nullopt, port);
}

void ProtocolBackend::SetMinimumVersion(int version) {
    std::lock_guard lock(_mutex);
    _minimumVersion = version;
}

void ProtocolBackend::SetLoginDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(_mutex);
    _loginDelay = delay;
}

void ProtocolBackend::SetFailure(int status) {
    std::lock_guard lock(_mutex);
    _failure = status;
}

// An unknown uid creates an account with an empty secret and token.
void ProtocolBackend::SetDocuments(const std::string& uid, std::string privateData, std::string publicData) {
    std::lock_guard lock(_mutex);
    _accounts[uid].privateData = std::move(privateData);
    _accounts[uid].publicData = std::move(publicData);
}

ProtocolBackend::Account ProtocolBackend::GetAccount(const std::string& uid) const {
    std::lock_guard lock(_mutex);
    auto it = _accounts.find(uid);
    return it == _accounts.end() ? Account{} : it->second;
}

int ProtocolBackend::AccountCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_accounts.size());
}

// The caller must hold _mutex, as the result points into _accounts. An empty token never matches,
// or a request without one could pass as an account that has not logged in.
const ProtocolBackend::Account* ProtocolBackend::SessionAccount(const LoopbackServer::Request& request,
                                                                std::string& uid) const {
    std::string token = request.Header("X-VORN-HEADER");
    for (const auto& [id, account] : _accounts) {
        if (!token.empty() && account.token == token) {
            uid = id;
            return &account;
        }
    }
    return nullptr;
}

LoopbackServer::Answer ProtocolBackend::Serve(const LoopbackServer::Request& request) {
    using Json = nlohmann::json;
    std::lock_guard lock(_mutex);
    // Checked before any route, so a failed request changes no account.
    if (_failure) return {_failure, "{}"};
    const std::string route = request.method + " " + request.path;

    if (route == "GET /user/register") {
        std::string uid = "user-" + std::to_string(_nextAccount++);
        Account& account = _accounts[uid];
        account.secret = "secret-of-" + uid + "-q7Zx";
        account.token = "session-" + std::to_string(_nextToken++) + "-Hk3p";
        LoopbackServer::Answer answer{200, Json{{"uid", uid}, {"secret", account.secret}, {"sessionToken", account.token}}.dump()};
        answer.delay = _loginDelay;
        return answer;
    }
    if (route == "POST /user/login") {
        // With exceptions turned off, malformed JSON gives a discarded value, which is no object
        // and ends in 400.
        auto body = Json::parse(request.body, nullptr, false);
        if (!body.is_object()) return {400, "{}"};
        auto it = _accounts.find(body.value("uid", ""));
        if (it == _accounts.end() || it->second.secret != body.value("secret", "")) return {403, "{}"};
        LoopbackServer::Answer answer;
        answer.delay = _loginDelay;
        // A missing clientVersion counts as 0. An outdated client is refused after its secret is
        // checked, and its earlier token stays valid.
        if (body.value("clientVersion", 0) < _minimumVersion) {
            answer.body = Json{{"sessionToken", ""}, {"forceUpdate", true}}.dump();
            return answer;
        }
        // The new token replaces the old one, so an earlier session gets 401 from here on.
        it->second.token = "session-" + std::to_string(_nextToken++) + "-Hk3p";
        answer.body = Json{{"sessionToken", it->second.token}, {"forceUpdate", false}}.dump();
        return answer;
    }

    std::string uid;
    const Account* account = SessionAccount(request, uid);
    if (!account) return {401, "{}"};
    if (route == "GET /user/get")
        return {200, Json{{"privateData", account->privateData}, {"publicData", account->publicData}, {"inbox", Json::array()}}.dump()};
    if (route == "PUT /user/get") {
        auto body = Json::parse(request.body, nullptr, false);
        if (!body.is_object()) return {400, "{}"};
        // Both documents are replaced together; one left out of the body is stored empty.
        _accounts[uid].privateData = body.value("privateData", "");
        _accounts[uid].publicData = body.value("publicData", "");
        return {200, ""};
    }
    return {200, "{}"};
}

}  // namespace Vorn::Testing
