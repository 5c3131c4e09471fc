/*
 * Drives a service inside the test process over real HTTP. SetUp creates the database and fills
 * the settings, but a test calls StartService itself, so that it can change the settings first.
 * Requests pass through Send, and the account and graph helpers build on it and on each other. The
 * service reads the time from now and writes its log into _logLines through callbacks that capture
 * the fixture, so it must stop before the fixture goes.
 */
#include "server/support/ServiceFixture.h"

#include <httplib.h>

namespace Vorn::Testing {

nlohmann::json HttpAnswer::Json() const {
    // With exceptions off, a body that is not JSON, such as an empty one, parses to a discarded
    // value, which is turned into null here.
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

void ServiceFixture::SetUp() {
    database = std::make_unique<TestDatabase>(GetParam());
    _settings.listenAddress = "127.0.0.1";
    // Port 0 lets the system choose; Send asks the service for the port it got.
    _settings.port = 0;
    _settings.dataFolder = database->DataFolder();
    _settings.db = database->DbSpec();
    _settings.testControls = true;
    _settings.threads = 4;
    // Tests register many accounts from one address.
    _settings.registerPerMinute = 100000;
    // Read at each call, so a test that stores a new value in now moves the time of a running
    // service.
    _settings.clock = [this] { return now.load(); };
    _settings.logLine = [this](std::string_view line) {
        // The service may log from its own threads while a test reads the lines. The view is
        // copied because its text need not outlive the call.
        std::lock_guard lock(_logMutex);
        _logLines.emplace_back(line);
    };
}

void ServiceFixture::TearDown() {
    // The service goes first, since it works on the database that is dropped next.
    StopService();
    database.reset();
}

void ServiceFixture::StartService() {
    _service = std::make_unique<Server::Service>(_settings);
    auto started = _service->Start();
    // A fatal failure returns from this function alone; the calling test goes on unless it checks
    // for it.
    ASSERT_TRUE(started.Ok()) << started.ErrorMessage();
}

void ServiceFixture::RestartService() {
    StopService();
    StartService();
}

void ServiceFixture::StopService() {
    // Does nothing when no service was started, so TearDown can follow a test that stopped it
    // already.
    if (_service) _service->Stop();
    _service.reset();
}

HttpAnswer ServiceFixture::Send(const std::string& method, const std::string& path, const std::string& body,
                                const std::string& session,
                                const std::vector<std::pair<std::string, std::string>>& headers) {
    httplib::Client client("127.0.0.1", _service->Port());
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    httplib::Headers sent;
    if (!session.empty()) sent.emplace("X-VORN-HEADER", session);
    for (const auto& [name, value] : headers) sent.emplace(name, value);
    // Paths are given without the leading slash: "user/register" is sent as "/user/register".
    const std::string target = "/" + path;
    // Starts as an error, so a method outside the list below sends nothing and yields status 0, as
    // a lost connection does.
    httplib::Result result{nullptr, httplib::Error::Unknown};
    if (method == "GET") {
        result = client.Get(target, sent);
    } else if (method == "POST") {
        result = client.Post(target, sent, body, "application/json");
    } else if (method == "PUT") {
        result = client.Put(target, sent, body, "application/json");
    } else if (method == "DELETE") {
        result = client.Delete(target, sent, body, "application/json");
    } else if (method == "PATCH") {
        result = client.Patch(target, sent, body, "application/json");
    }
    if (!result) return {};
    return {result->status, result->body};
}

HttpAnswer ServiceFixture::SendJson(const std::string& method, const std::string& path, const nlohmann::json& body,
                                    const std::string& session) {
    return Send(method, path, body.dump(), session);
}

TestPlayer ServiceFixture::Register() {
    auto answer = Send("GET", "user/register");
    EXPECT_EQ(answer.status, 200) << answer.body;
    auto json = answer.Json();
    TestPlayer player;
    player.uid = json.value("uid", "");
    player.secret = json.value("secret", "");
    player.session = json.value("sessionToken", "");
    return player;
}

void ServiceFixture::SeedGraph(const std::vector<std::string>& users,
                               const std::vector<std::pair<std::string, std::string>>& friendships) {
    nlohmann::json body = {{"users", nlohmann::json::array()}, {"friendships", nlohmann::json::array()}};
    for (const auto& id : users) {
        body["users"].push_back({{"id", id}, {"name", "Name " + id}, {"picture", "https://pictures.invalid/" + id}});
    }
    // Each pair becomes an array of two ids: {"a", "b"} is sent as ["a","b"].
    for (const auto& [a, b] : friendships) body["friendships"].push_back({a, b});
    auto answer = SendJson("POST", "test/seed", body);
    EXPECT_EQ(answer.status, 204) << answer.body;
}

std::string ServiceFixture::GraphLogin(const std::string& userId) {
    auto answer = SendJson("POST", "graph/login", {{"userId", userId}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.Json().value("accessToken", "");
}

TestPlayer ServiceFixture::LinkedPlayer(const std::string& fbId) {
    // The graph user must exist before GraphLogin asks for its token, and the link needs both that
    // token and the session from Register.
    SeedGraph({fbId});
    TestPlayer player = Register();
    player.fbId = fbId;
    player.fbToken = GraphLogin(fbId);
    auto answer = SendJson("PUT", "user/fb", {{"fbId", fbId}, {"fbToken", player.fbToken}}, player.session);
    EXPECT_EQ(answer.status, 204) << answer.body;
    return player;
}

int ServiceFixture::Save(const TestPlayer& player, int revision, const std::string& publicData) {
    // Both documents travel as strings inside the body, so this one is dumped first and its quotes
    // are escaped by the second dump in SendJson. The status is returned unchecked, so a test can
    // expect a refusal.
    nlohmann::json privateData = {{"Revision", revision}, {"TutorialStep", 3}};
    return SendJson("PUT", "user/get", {{"privateData", privateData.dump()}, {"publicData", publicData}}, player.session)
        .status;
}

void ServiceFixture::MakeFriends(const std::string& a, const std::string& b) { SeedGraph({}, {{a, b}}); }

std::vector<std::string> ServiceFixture::LogLines() {
    std::lock_guard lock(_logMutex);
    return _logLines;
}

}  // namespace Vorn::Testing
