// Saves go on when PostgreSQL ended every connection of the service's pool (a restart of the
// server, an administrator's terminate): a save's one statement fails on a dropped connection
// and is not sent again there, and the whole transaction that follows connects anew.
#include "server/support/ServiceFixture.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <future>
#include <vector>

namespace Vorn::Server {
namespace {

using Json = nlohmann::json;

class DroppedConnectionsTest : public Testing::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        StartService();
    }
    // Ends every other connection to the test's database; answers how many.
    int TerminateOthers() {
        PGconn* admin = ::PQconnectdb(database->DbSpec().c_str());
        EXPECT_EQ(::PQstatus(admin), CONNECTION_OK) << ::PQerrorMessage(admin);
        PGresult* result = ::PQexec(admin,
                                    "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                    "WHERE datname = current_database() AND pid <> pg_backend_pid()");
        EXPECT_EQ(::PQresultStatus(result), PGRES_TUPLES_OK) << ::PQresultErrorMessage(result);
        const int ended = ::PQresultStatus(result) == PGRES_TUPLES_OK ? std::atoi(::PQgetvalue(result, 0, 0)) : 0;
        ::PQclear(result);
        ::PQfinish(admin);
        return ended;
    }
};

TEST_P(DroppedConnectionsTest, SavesGoOnAfterThePoolsConnectionsWereEnded) {
    std::vector<Testing::TestPlayer> players;
    for (int i = 0; i < 4; ++i) players.push_back(Register());
    // Saves at once, so that the pool holds several connections.
    std::vector<std::future<int>> saves;
    for (auto& player : players) saves.push_back(std::async(std::launch::async, [&] { return Save(player, 1); }));
    for (auto& save : saves) ASSERT_EQ(save.get(), 204);

    ASSERT_GE(TerminateOthers(), 1);
    for (int revision = 2; revision <= 3; ++revision) {
        for (auto& player : players) EXPECT_EQ(Save(player, revision), 204) << "revision " << revision;
    }
    for (auto& player : players) {
        auto stored = Json::parse(Send("GET", "user/get", "", player.session).Json()["privateData"].get<std::string>());
        EXPECT_EQ(stored["Revision"], 3);
    }
    for (const auto& line : LogLines()) EXPECT_EQ(line.find("storage failure"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Storages, DroppedConnectionsTest, ::testing::Values(std::string("postgresql")),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace Vorn::Server
