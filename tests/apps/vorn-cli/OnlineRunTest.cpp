// vorn-cli run online: processes of the tool on one reference backend, each its own account,
// saving to the backend and restoring from it after a restart.
#include "apps/CliProcess.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TempFolder.h"
#include "server/Service.h"

#include <gtest/gtest.h>

#include <future>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;

class OnlineRunTest : public ::testing::Test {
protected:
    OnlineRunTest() {
        Server::ServiceSettings settings;
        settings.listenAddress = "127.0.0.1";
        settings.port = 0;
        settings.dataFolder = backendFolder.Path();
        settings.logLine = [](std::string_view) {};
        service = std::make_unique<Server::Service>(settings);
        auto port = service->Start();
        EXPECT_TRUE(port) << (port ? "" : port.ErrorMessage());
    }
    ~OnlineRunTest() override { service->Stop(); }

    std::vector<std::string> Arguments(const TempFolder& data) {
        return {"run", "--data", data.Path().string(), "--backend", service->BaseUrl(), "--seed", "3",
                "--start-time", "1700000000"};
    }

    // Both players' runs at the same time; the answers of each, in order.
    std::pair<std::vector<JsonValue>, std::vector<JsonValue>> RunBoth(const std::vector<JsonValue>& a,
                                                                      const std::vector<JsonValue>& b) {
        auto first = std::async(std::launch::async, [&] { return RunCli(Arguments(dataA), Script(a)); });
        auto second = std::async(std::launch::async, [&] { return RunCli(Arguments(dataB), Script(b)); });
        auto resultA = first.get();
        auto resultB = second.get();
        EXPECT_EQ(resultA.exitCode, 0) << resultA.err;
        EXPECT_EQ(resultB.exitCode, 0) << resultB.err;
        return {resultA.Lines(), resultB.Lines()};
    }

    // What a lost local state looks like: the coins gone and the revision back at 0.
    static void LoseLocalState(const TempFolder& data) {
        auto store = Platform::SqlitePreferenceStore::Open(data / "prefs.sqlite3");
        ASSERT_TRUE(store);
        (*store)->Set("coins", "{\"v\":0}");
        (*store)->Set("rev", "{\"v\":0}");
    }

    TempFolder backendFolder;
    TempFolder dataA;
    TempFolder dataB;
    std::unique_ptr<Server::Service> service;
};

TEST_F(OnlineRunTest, TwoPlayersRegisterSaveAndRestoreTheirOwnState) {
    const JsonValue account = {{"cmd", "account"}};
    const JsonValue login = {{"cmd", "login"}};

    // First start: each registers as a guest and enters the game.
    auto [registeredA, registeredB] = RunBoth({account, login}, {account, login});
    ASSERT_EQ(registeredA.size(), 2u);
    ASSERT_EQ(registeredB.size(), 2u);
    for (const auto& answer : {registeredA[0], registeredB[0]}) {
        EXPECT_EQ(answer["registered"], true);
        EXPECT_EQ(answer["loggedIn"], true);
        EXPECT_EQ(answer["rev"], 1);
    }
    EXPECT_EQ(registeredA[1]["scene"], "Game");
    const std::string uidA = registeredA[0]["uid"];
    const std::string uidB = registeredB[0]["uid"];
    EXPECT_FALSE(uidA.empty());
    EXPECT_NE(uidA, uidB);

    // Second start: each logs in and saves its own change.
    auto gain = [](int amount) {
        return JsonValue{{"cmd", "resource"}, {"op", "gain"}, {"resource", "Coin"}, {"amount", amount}};
    };
    auto [savedA, savedB] = RunBoth({gain(1111), account}, {gain(2222), account});
    ASSERT_EQ(savedA.size(), 2u);
    ASSERT_EQ(savedB.size(), 2u);
    EXPECT_EQ(savedA[1]["uid"], uidA);
    EXPECT_EQ(savedB[1]["uid"], uidB);
    EXPECT_EQ(savedA[1]["rev"], 2);
    EXPECT_EQ(savedB[1]["rev"], 2);

    // Third start after the local state was lost: the backend's copy of each comes back.
    LoseLocalState(dataA);
    LoseLocalState(dataB);
    const JsonValue state = {{"cmd", "state"}};
    const JsonValue store = {{"cmd", "store"}};
    auto [restoredA, restoredB] = RunBoth({state, account, store}, {state, account, store});
    ASSERT_EQ(restoredA.size(), 3u);
    ASSERT_EQ(restoredB.size(), 3u);
    EXPECT_EQ(restoredA[0]["coins"], 150000 + 1111);
    EXPECT_EQ(restoredB[0]["coins"], 150000 + 2222);
    EXPECT_EQ(restoredA[1]["uid"], uidA);
    EXPECT_EQ(restoredA[1]["rev"], 2);
    EXPECT_EQ(restoredB[1]["rev"], 2);
    EXPECT_EQ(restoredA[2]["store"]["login.secret"], "<protected>");
}

TEST_F(OnlineRunTest, AnUpdateDemandEndsTheStartOnTheUpdatePrompt) {
    service->Stop();
    Server::ServiceSettings settings;
    settings.listenAddress = "127.0.0.1";
    settings.port = 0;
    settings.dataFolder = backendFolder.Path();
    settings.minClientVersion = 1000;
    settings.logLine = [](std::string_view) {};
    service = std::make_unique<Server::Service>(settings);
    ASSERT_TRUE(service->Start());

    const JsonValue login = {{"cmd", "login"}};
    // A new player registers (registration knows no version); the next start is refused.
    auto first = RunCli(Arguments(dataA), Script({login}));
    ASSERT_EQ(first.Lines().size(), 1u);
    EXPECT_EQ(first.Lines()[0]["scene"], "Game");
    auto second = RunCli(Arguments(dataA), Script({login, {{"cmd", "account"}}}));
    auto answers = second.Lines();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["forceUpdate"], true);
    EXPECT_EQ(answers[0]["loggedIn"], false);
    EXPECT_EQ(answers[0]["scene"], "Launch");
}

}  // namespace
}  // namespace Vorn::Testing
