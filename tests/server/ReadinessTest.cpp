// The readiness route a balancer checks: it answers 200 only while the database answers, and
// `health` (the process alone) stays 200 when the database is gone.
#include "platform/store/TempFolder.h"
#include "server/Service.h"
#include "support/PostgresServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace Vorn::Server {
namespace {

int Status(int port, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(20);
    auto answer = client.Get("/" + path);
    return answer ? answer->status : 0;
}

TEST(ReadinessTest, ReadyFollowsTheDatabaseWhileHealthFollowsTheProcess) {
    auto server = Testing::PostgresServer::Start();
    ASSERT_TRUE(server) << server.ErrorMessage();
    auto database = (*server)->CreateDatabase();
    ASSERT_TRUE(database) << database.ErrorMessage();

    Testing::TempFolder folder;
    ServiceSettings settings;
    settings.port = 0;
    settings.dataFolder = folder.Path();
    settings.db = (*server)->Uri(*database);
    settings.logLine = [](std::string_view) {};
    Service service(settings);
    auto port = service.Start();
    ASSERT_TRUE(port) << port.ErrorMessage();

    EXPECT_EQ(Status(*port, "health"), 200);
    EXPECT_EQ(Status(*port, "ready"), 200);
    // Only GET: anything else on the path is a wrong method.
    httplib::Client client("127.0.0.1", *port);
    auto posted = client.Post("/ready", "", "application/json");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 405);

    server->reset();  // the database server stops and its folder goes
    EXPECT_EQ(Status(*port, "ready"), 503);
    EXPECT_EQ(Status(*port, "health"), 200);
}

TEST(ReadinessTest, ReadyOnTheEmbeddedDatabase) {
    Testing::TempFolder folder;
    ServiceSettings settings;
    settings.port = 0;
    settings.dataFolder = folder.Path();
    settings.logLine = [](std::string_view) {};
    Service service(settings);
    auto port = service.Start();
    ASSERT_TRUE(port) << port.ErrorMessage();
    EXPECT_EQ(Status(*port, "ready"), 200);
}

}  // namespace
}  // namespace Vorn::Server
