#pragma once

#include "server/Service.h"
#include "server/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Testing {

// An answer of the service as a test reads it.
struct HttpAnswer {
    int status = 0;  // 0: no answer at all
    std::string body;
    nlohmann::json Json() const;
};

// A player as a test holds it: account credentials and, once linked, the graph identity.
struct TestPlayer {
    std::string uid;
    std::string secret;
    std::string session;
    std::string fbId;
    std::string fbToken;
};

// A service on a free loopback port over a fresh database of the kind the test is run with,
// with test controls, a clock the test sets and its log lines captured.
class ServiceFixture : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings the next StartService() uses; tests change them before.
    Server::ServiceSettings& Settings() { return _settings; }
    void StartService();
    // Stops the service and starts it again on the same database (a restart).
    void RestartService();
    void StopService();
    Server::Service& Service() { return *_service; }

    HttpAnswer Send(const std::string& method, const std::string& path, const std::string& body = "",
                    const std::string& session = "", const std::vector<std::pair<std::string, std::string>>& headers = {});
    HttpAnswer SendJson(const std::string& method, const std::string& path, const nlohmann::json& body,
                        const std::string& session = "");

    TestPlayer Register();
    // Adds graph users (with the app) and mutual friendships between them.
    void SeedGraph(const std::vector<std::string>& users, const std::vector<std::pair<std::string, std::string>>& friendships = {});
    // A graph access token of the user for the service's app.
    std::string GraphLogin(const std::string& userId);
    // A registered account linked to a new graph user fbId.
    TestPlayer LinkedPlayer(const std::string& fbId);
    // Saves documents with that revision; answers the status.
    int Save(const TestPlayer& player, int revision, const std::string& publicData = "{}");
    void MakeFriends(const std::string& a, const std::string& b);

    std::vector<std::string> LogLines();

    std::atomic<int64_t> now{1'800'000'000'000};
    std::unique_ptr<TestDatabase> database;

private:
    Server::ServiceSettings _settings;
    std::unique_ptr<Server::Service> _service;
    std::mutex _logMutex;
    std::vector<std::string> _logLines;
};

// Registers a fixture over every storage kind.
#define VORN_SERVICE_TEST_SUITE(Fixture)                                                            \
    INSTANTIATE_TEST_SUITE_P(Storages, Fixture, ::testing::ValuesIn(::Vorn::Testing::TestStorageKinds()), \
                             [](const auto& info) { return info.param; })

}  // namespace Vorn::Testing
