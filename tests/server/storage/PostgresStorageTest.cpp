// What only the PostgreSQL storage meets: a server that drops its connections, and one that is
// not there.
#include "server/storage/PostgresStorage.h"
#include "server/storage/StorageFactory.h"
#include "server/support/TestDatabase.h"
#include "support/PostgresServer.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace Vorn::Server::Storage {
namespace {

using Testing::PostgresServer;
using Testing::TestDatabase;

bool HasAccount(IStorage& storage, const std::string& uid, Platform::Status* status = nullptr) {
    bool found = false;
    auto done = storage.Transact([&](ITransaction& t) {
        found = t.FindAccount(uid).has_value();
        return false;
    });
    if (status) *status = done;
    return found;
}

// A restart or fail-over of the server ends every connection the pool keeps; the next request
// must not fail for it.
TEST(PostgresStorageTest, WorkGoesOnAfterTheServerEndedThePoolsConnections) {
    TestDatabase database("postgresql");
    auto storage = PostgresStorage::Open(database.DbSpec(), 4);
    ASSERT_TRUE(storage) << storage.ErrorMessage();
    auto status = (*storage)->Transact([](ITransaction& t) {
        AccountRecord account;
        account.uid = "u1";
        account.secretBox = "box";
        return t.InsertAccount(account);
    });
    ASSERT_TRUE(status) << status.ErrorMessage();

    // The first time the request's statement is new to the connection (the break shows when it
    // is prepared), the second time it is prepared already (the break shows when the BEGIN sent
    // with it fails).
    for (int round = 0; round < 2; ++round) {
        PGconn* admin = ::PQconnectdb(database.DbSpec().c_str());
        ASSERT_EQ(::PQstatus(admin), CONNECTION_OK) << ::PQerrorMessage(admin);
        const char* terminate =
            "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
            "WHERE datname = current_database() AND pid <> pg_backend_pid()";
        PGresult* result = ::PQexec(admin, terminate);
        ASSERT_EQ(::PQresultStatus(result), PGRES_TUPLES_OK) << ::PQresultErrorMessage(result);
        EXPECT_EQ(std::string(::PQgetvalue(result, 0, 0)), "1") << round;
        ::PQclear(result);
        ::PQfinish(admin);

        Platform::Status after;
        EXPECT_TRUE(HasAccount(**storage, "u1", &after)) << round;
        EXPECT_TRUE(after) << round << ": " << after.ErrorMessage();
    }
}

// The pool holds at most the connections it was sized to: more transactions at once than that
// wait their turn, none fails, and the server never sees more of the process's connections.
TEST(PostgresStorageTest, ThePoolKeepsToItsSizeAndEveryWaiterGetsItsTurn) {
    constexpr size_t Pool = 3;
    constexpr int Threads = 12;
    TestDatabase database("postgresql");
    // Told of the waits and commits, for the metrics.
    class Counts final : public IStorageObserver {
    public:
        void Committed(std::chrono::microseconds, int groupSize) override {
            EXPECT_EQ(groupSize, 1);
            ++commits;
        }
        void WaitedForConnection(std::chrono::microseconds) override { ++waits; }
        std::atomic<int> commits{0};
        std::atomic<int> waits{0};
    } counts;
    auto storage = OpenStorage(database.DbSpec(), database.DataFolder(), {.connections = Pool, .observer = &counts});
    ASSERT_TRUE(storage) << storage.ErrorMessage();
    PGconn* admin = ::PQconnectdb(database.DbSpec().c_str());
    ASSERT_EQ(::PQstatus(admin), CONNECTION_OK) << ::PQerrorMessage(admin);
    const auto connections = [&] {
        PGresult* result = ::PQexec(admin,
                                    "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                    "AND pid <> pg_backend_pid()");
        const int count = ::PQresultStatus(result) == PGRES_TUPLES_OK ? std::atoi(::PQgetvalue(result, 0, 0)) : -1;
        ::PQclear(result);
        return count;
    };
    std::atomic<int> most{0};
    std::atomic<bool> running{true};
    std::thread watcher([&] {
        while (running) {
            most = std::max(most.load(), connections());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    std::vector<std::thread> threads;
    std::vector<Platform::Status> statuses(Threads);
    for (int i = 0; i < Threads; ++i) {
        threads.emplace_back([&, i] {
            statuses[static_cast<size_t>(i)] = (*storage)->Transact([&](ITransaction& t) {
                AccountRecord account;
                account.uid = "u" + std::to_string(i);
                account.secretBox = "box";
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return t.InsertAccount(account);
            });
        });
    }
    for (auto& thread : threads) thread.join();
    running = false;
    watcher.join();
    ::PQfinish(admin);
    for (int i = 0; i < Threads; ++i) {
        EXPECT_TRUE(statuses[static_cast<size_t>(i)]) << statuses[static_cast<size_t>(i)].ErrorMessage();
        EXPECT_TRUE(HasAccount(**storage, "u" + std::to_string(i))) << i;
    }
    EXPECT_GE(most.load(), 1);
    EXPECT_LE(most.load(), static_cast<int>(Pool));
    EXPECT_GE(counts.waits.load(), Threads - static_cast<int>(Pool));
    EXPECT_GE(counts.commits.load(), Threads);
}

// Opening fails with a message that says what went wrong and never shows the password of the URI.
TEST(PostgresStorageTest, AServerThatCannotBeUsedGivesAClearError) {
    auto server = PostgresServer::Shared();
    ASSERT_TRUE(server) << server.ErrorMessage();
    const struct {
        std::string uri;
        std::string expected;
    } cases[] = {
        {"postgresql://vorn:hunter2@/vorn?host=/nonexistent-folder", "Could not connect to PostgreSQL"},
        {(*server)->Uri("no_such_database") + "&password=hunter2", "no_such_database"},
    };
    for (const auto& c : cases) {
        auto opened = OpenStorage(c.uri, "/nonexistent-data-folder");
        ASSERT_FALSE(opened) << c.uri;
        EXPECT_NE(opened.ErrorMessage().find(c.expected), std::string::npos) << opened.ErrorMessage();
        EXPECT_EQ(opened.ErrorMessage().find("hunter2"), std::string::npos) << opened.ErrorMessage();
    }
}

// PostgreSQL holds neither NUL bytes nor invalid UTF-8 (libpq would even cut a value at its
// NUL). Such a key finds nothing, and such a text is never stored cut short or changed: its
// transaction fails and leaves nothing behind.
TEST(PostgresStorageTest, TextsPostgresqlCannotHoldAreNeverStoredChanged) {
    TestDatabase database("postgresql");
    auto opened = database.Open();
    ASSERT_TRUE(opened) << opened.ErrorMessage();
    IStorage& storage = **opened;
    auto status = storage.Transact([](ITransaction& t) {
        AccountRecord account;
        account.uid = "u1";
        account.secretBox = "box";
        t.InsertAccount(account);
        return t.SetFbId("u1", "fb");
    });
    ASSERT_TRUE(status) << status.ErrorMessage();

    for (const std::string& text : {std::string("fb\0tail", 7), std::string("fb\xFF"), std::string("\xC0\xAF")}) {
        status = storage.Transact([&](ITransaction& t) {
            EXPECT_FALSE(t.FindUidByFbId(text).has_value());
            EXPECT_FALSE(t.FindAccount(text).has_value());
            EXPECT_FALSE(t.FindSession(text).has_value());
            EXPECT_FALSE(t.AreGraphFriends(text, "fb"));
            EXPECT_TRUE(t.ListInbox(text).empty());
            // The transaction goes on after such a lookup.
            EXPECT_EQ(t.FindUidByFbId("fb").value_or(""), "u1");
            return false;
        });
        EXPECT_TRUE(status) << status.ErrorMessage();

        status = storage.Transact([&](ITransaction& t) {
            t.UpsertGraphUser({"g1", text, "", true});
            return true;
        });
        EXPECT_FALSE(status);
        EXPECT_NE(status.ErrorMessage().find("cannot be stored"), std::string::npos) << status.ErrorMessage();
        EXPECT_FALSE(HasAccount(storage, text));
    }
    storage.Transact([](ITransaction& t) {
        EXPECT_FALSE(t.FindGraphUser("g1").has_value());
        return false;
    });
}

}  // namespace
}  // namespace Vorn::Server::Storage
