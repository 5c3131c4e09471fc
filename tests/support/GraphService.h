#pragma once

#include "platform/http/CurlHttpClient.h"
#include "platform/store/TempFolder.h"
#include "server/Service.h"
#include "support/HttpAwait.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::Testing {

// The reference backend in this process, on a free loopback port with test controls, over a
// SQLite file in a temporary folder; stopped with the object.
class GraphService {
public:
    GraphService() {
        Server::ServiceSettings settings;
        settings.port = 0;
        settings.dataFolder = _folder.Path();
        settings.testControls = true;
        settings.logLine = [](std::string_view) {};
        _service = std::make_unique<Server::Service>(settings);
        auto port = _service->Start();
        if (!port) {
            ADD_FAILURE() << port.ErrorMessage();
            return;
        }
        _baseUrl = "http://127.0.0.1:" + std::to_string(*port) + "/";
    }
    ~GraphService() {
        _http.reset();  // no connection of ours is left for the service to wait for
        if (_service) _service->Stop();
    }

    const std::string& BaseUrl() const { return _baseUrl; }
    std::string GraphUrl() const { return _baseUrl + "graph/"; }

    // A test-control call; the answer's body, or a failed test.
    std::string Control(Platform::Http::HttpMethod method, const std::string& path, const nlohmann::json& body = nullptr) {
        Platform::Http::HttpRequest request;
        request.method = method;
        request.url = _baseUrl + "test/" + path;
        if (!body.is_null()) request.body = body.dump();
        auto answer = _http->Send(request);
        if (!PumpUntilSettled(*_http, answer) || !answer.IsResolved()) {
            ADD_FAILURE() << "test/" << path << ": " << (answer.IsRejected() ? answer.GetError().message : "no answer");
            return {};
        }
        return answer.GetValue().body;
    }
    // The id of the graph's user of that name, read as the login page reads it; "" when none.
    std::string UserId(const std::string& name) {
        Platform::Http::HttpRequest request;
        request.method = Platform::Http::HttpMethod::Get;
        request.url = GraphUrl() + "users";
        auto answer = _http->Send(request);
        if (!PumpUntilSettled(*_http, answer) || !answer.IsResolved()) return "";
        const auto json = nlohmann::json::parse(answer.GetValue().body, nullptr, false);
        if (!json.is_object()) return "";
        for (const auto& user : json.value("data", nlohmann::json::array()))
            if (user.is_object() && user.value("name", "") == name) return user.value("id", "");
        return "";
    }
    // Users ({"id", "name", "picture", "hasApp"}) and mutual friendships.
    void Seed(const nlohmann::json& users, const std::vector<std::pair<std::string, std::string>>& friendships) {
        auto pairs = nlohmann::json::array();
        for (const auto& [a, b] : friendships) pairs.push_back(nlohmann::json::array({a, b}));
        Control(Platform::Http::HttpMethod::Post, "seed", {{"users", users}, {"friendships", pairs}});
    }

private:
    TempFolder _folder;
    std::unique_ptr<Server::Service> _service;
    std::unique_ptr<Platform::Http::CurlHttpClient> _http = std::make_unique<Platform::Http::CurlHttpClient>();
    std::string _baseUrl;
};

}  // namespace Vorn::Testing
