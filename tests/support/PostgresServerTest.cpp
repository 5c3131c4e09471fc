/*
 * Exercises a live private PostgreSQL server through libpq: databases kept apart, committed rows
 * found in the data files, no TCP listener, and the folder gone after a normal stop as well as
 * after the owner is killed. The first two tests borrow the shared server, so they work in new
 * databases or only read settings. The last two start servers of their own, because they end them.
 * Query turns values and errors alike into one string, so a single comparison checks both.
 */
#include "support/PostgresServer.h"

#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Vorn::Testing {
namespace {

namespace fs = std::filesystem;

// One statement on a fresh connection; the first value of the answer, or the error.
std::string Query(const std::string& uri, const std::string& sql) {
    // A failed connection still yields an object, which holds the error message and must be
    // released, so PQfinish runs on both paths.
    PGconn* connection = ::PQconnectdb(uri.c_str());
    std::string answer;
    if (::PQstatus(connection) != CONNECTION_OK) {
        answer = std::string("error: ") + ::PQerrorMessage(connection);
    } else {
        PGresult* result = ::PQexec(connection, sql.c_str());
        const auto status = ::PQresultStatus(result);
        // A command without rows and a query that finds none both leave the answer empty.
        if (status == PGRES_TUPLES_OK && ::PQntuples(result) > 0) answer = ::PQgetvalue(result, 0, 0);
        else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) answer = std::string("error: ") + ::PQresultErrorMessage(result);
        ::PQclear(result);
    }
    ::PQfinish(connection);
    return answer;
}

// The folder is removed by another process, so the only way to see it happen is to poll.
bool GoneWithin(const fs::path& folder, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (fs::exists(folder)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(PostgresServerTest, DatabasesAreEmptyAndApart) {
    auto server = PostgresServer::Shared();
    ASSERT_TRUE(server) << server.ErrorMessage();
    auto first = (*server)->CreateDatabase();
    auto second = (*server)->CreateDatabase();
    ASSERT_TRUE(first) << first.ErrorMessage();
    ASSERT_TRUE(second) << second.ErrorMessage();
    ASSERT_NE(*first, *second);
    const std::string firstUri = (*server)->Uri(*first);

    EXPECT_EQ(Query(firstUri, "CREATE TABLE t (v text)"), "");
    EXPECT_EQ(Query(firstUri, "INSERT INTO t VALUES ('written in the first')"), "");
    EXPECT_EQ(Query(firstUri, "SELECT v FROM t"), "written in the first");
    EXPECT_EQ(Query((*server)->Uri(*second), "SELECT count(*) FROM pg_tables WHERE tablename = 't'"), "0");

    // What a test searches for in the files is there once committed.
    bool found = false;
    for (const auto& file : (*server)->Files(*first)) {
        if (TempFolder::Read(file).find("written in the first") != std::string::npos) found = true;
    }
    EXPECT_TRUE(found);
}

// Nothing outside the folder can reach it: no TCP, a socket only its account (and root) can open,
// and the server never runs as root.
TEST(PostgresServerTest, ReachableOnlyThroughItsOwnSocket) {
    auto server = PostgresServer::Shared();
    ASSERT_TRUE(server) << server.ErrorMessage();
    const std::string uri = (*server)->Uri("postgres");
    EXPECT_EQ(Query(uri, "SHOW listen_addresses"), "");
    EXPECT_EQ(Query(uri, "SHOW unix_socket_directories"), (*server)->Folder().string());

    struct stat folder{};
    ASSERT_EQ(::stat((*server)->Folder().c_str(), &folder), 0);
    // The mask drops the file type bits; 0700 leaves entry to the owner alone, which also shuts
    // other accounts out of the socket inside.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    struct stat data{};
    // The running server writes this file itself, so the file's owner is the account the server
    // runs as.
    ASSERT_EQ(::stat(((*server)->Folder() / "data" / "postmaster.pid").c_str(), &data), 0);
    EXPECT_NE(data.st_uid, 0u);
}

TEST(PostgresServerTest, StoppingRemovesTheFolder) {
    auto server = PostgresServer::Start();
    ASSERT_TRUE(server) << server.ErrorMessage();
    // A copy, because Folder() returns a reference into the object that reset() destroys.
    const fs::path folder = (*server)->Folder();
    EXPECT_EQ(Query((*server)->Uri("postgres"), "SELECT 1"), "1");
    server->reset();
    EXPECT_FALSE(fs::exists(folder));
}

// A test process that dies without cleaning up (a crash, a kill on a time-out) leaves no server
// and no folder behind.
TEST(PostgresServerTest, EndsWithAProcessThatDies) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        // The server is started in the child so that its owner is the process that dies. SIGKILL
        // runs no destructors or exit handlers, which leaves the cleanup to the supervisor.
        auto server = PostgresServer::Start();
        const std::string folder = server ? (*server)->Folder().string() : std::string();
        [[maybe_unused]] auto written = ::write(pipe[1], folder.data(), folder.size());
        ::close(pipe[1]);
        ::raise(SIGKILL);
    }
    ::close(pipe[1]);
    std::string folder;
    char buffer[256];
    // The read returns 0 only when every write end is closed, so the parent has to close its own
    // copy before this loop.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) folder.append(buffer, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_FALSE(folder.empty()) << "the child could not start its server";
    EXPECT_TRUE(GoneWithin(folder, std::chrono::seconds(30)));
}

}  // namespace
}  // namespace Vorn::Testing
