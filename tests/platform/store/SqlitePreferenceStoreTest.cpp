/*
 * Tests SqlitePreferenceStore on real database files: what survives closing and reopening, which
 * files and folders Open refuses, and how a write fails while another connection holds the lock. A
 * RawConnection goes to the same file directly, to prepare, lock or inspect it. The last test
 * forks a child that writes through its own store and reports finished writes over a pipe; the
 * parent kills it, reopens the file and checks that the reported writes are there.
 */
#include "platform/store/SqlitePreferenceStore.h"

#include "platform/log/Log.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fmt/format.h>

#include <csignal>
#include <cstdint>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;
using Vorn::Platform::SqlitePreferenceStore;

// A bare connection to the same file, to look at or lock it behind the store's back.
class RawConnection {
public:
    // SQLite creates the file when it is missing, which one test uses to prepare a database before
    // the store sees it.
    explicit RawConnection(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &_db); }
    // A copy would close the same handle twice.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection() { sqlite3_close_v2(_db); }

    bool Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Returns the first column of the first row as text; an SQL error, no row or a NULL all give
    // an empty string. The text is copied before finalize, which invalidates the column pointer.
    std::string Single(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
            if (const unsigned char* value = sqlite3_column_text(statement, 0)) text = reinterpret_cast<const char*>(value);
        }
        sqlite3_finalize(statement);
        return text;
    }

private:
    sqlite3* _db = nullptr;
};

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    // ASSERT macros cannot be used in a function that returns a value, so a failed open is
    // recorded and null returned; callers must check for null before using the store.
    std::unique_ptr<SqlitePreferenceStore> OpenStore() {
        auto opened = SqlitePreferenceStore::Open(path);
        if (!opened) {
            ADD_FAILURE() << opened.ErrorMessage();
            return nullptr;
        }
        return std::move(opened).Value();
    }

    Vorn::Testing::TempFolder folder;
    std::filesystem::path path = folder / "prefs.sqlite3";
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveARestart) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->Set("coins", R"({"v":150000})"));
        ASSERT_TRUE(store->Set("coins", R"({"v":0})"));
        ASSERT_TRUE(store->Set("invites", R"({"v":["a","b"]})"));
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("coins"), R"({"v":0})");
    EXPECT_EQ(store->Get("invites"), R"({"v":["a","b"]})");
    EXPECT_FALSE(store->Has("energy"));

    RawConnection raw(path);
    // WAL mode is recorded in the database file, so a second connection sees what the store chose.
    EXPECT_EQ(raw.Single("PRAGMA journal_mode"), "wal");
}

TEST_F(SqlitePreferenceStoreTest, CreatesAMissingFolder) {
    path = folder / "a" / "b" / "prefs.sqlite3";
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Set("level", R"({"v":2})"));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_F(SqlitePreferenceStoreTest, RefusesAFileThatIsNotADatabaseAndLeavesItAlone) {
    const std::string content = "coins=150000\nthis is a preference file of some other program\n";
    Vorn::Testing::TempFolder::Write(path, content);
    LogCapture capture;

    auto opened = SqlitePreferenceStore::Open(path);

    ASSERT_FALSE(opened);
    const std::string expected = fmt::format("Could not open preference store {0}: file is not a database", path.string());
    EXPECT_EQ(opened.ErrorMessage(), expected);
    EXPECT_EQ(capture.Count(LogLevel::Error, expected), 1);
    EXPECT_EQ(Vorn::Testing::TempFolder::Read(path), content);
}

TEST_F(SqlitePreferenceStoreTest, RefusesADatabaseWithAnotherTable) {
    {
        RawConnection raw(path);
        // The file is a valid database, so it is the table in it that makes Open fail. The block
        // closes this connection first, so a lock cannot be the cause.
        ASSERT_TRUE(raw.Exec("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('coins', x'00')"));
    }
    LogCapture capture;
    auto opened = SqlitePreferenceStore::Open(path);
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.ErrorMessage().find("Could not open preference store"), std::string::npos);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "Could not open preference store"), 1);
    EXPECT_EQ(RawConnection(path).Single("SELECT name FROM prefs"), "coins");
}

TEST_F(SqlitePreferenceStoreTest, RefusesAFolderThatCannotBeCreated) {
    Vorn::Testing::TempFolder::Write(folder / "occupied", "a file, not a folder");
    path = folder / "occupied" / "prefs.sqlite3";
    LogCapture capture;
    auto opened = SqlitePreferenceStore::Open(path);
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.ErrorMessage().find("Could not create the folder of preference store"), std::string::npos);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "Could not create the folder of preference store"), 1);
}

TEST_F(SqlitePreferenceStoreTest, WriteThatCannotGetTheFileFailsAtOnceNamingOnlyTheKey) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Set("coins", R"({"v":1})"));
    RawConnection other(path);
    // Takes the write lock without changing anything. In WAL mode it does not block readers, so
    // the Get below still answers.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
    LogCapture capture;

    EXPECT_FALSE(store->Set("coins", R"({"v":424242})"));

    EXPECT_EQ(capture.Count(LogLevel::Error, "Could not write preference coins: database is locked"), 1);
    EXPECT_FALSE(capture.Contains("424242"));
    EXPECT_EQ(store->Get("coins"), R"({"v":1})");

    ASSERT_TRUE(other.Exec("ROLLBACK"));
    EXPECT_TRUE(store->Set("coins", R"({"v":2})"));
    EXPECT_EQ(store->Get("coins"), R"({"v":2})");
}

// The child writes a stream of values and acknowledges each Set that returned; the parent kills it
// in the middle of the stream. Every acknowledged write must be there afterwards.
TEST_F(SqlitePreferenceStoreTest, AcknowledgedWritesSurviveAKillOfTheProcess) {
    constexpr uint32_t KillAfterAcks = 3000;
    // Bounds the child should the parent fail before it kills.
    constexpr uint32_t MaxWrites = 2000000;

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // Forked before the parent opens a store, since an SQLite connection must not be carried
    // across a fork.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit: returning from the test would run the fixture's
    // teardown and delete the folder the parent still needs.
    if (child == 0) {
        ::close(pipeFds[0]);
        auto opened = SqlitePreferenceStore::Open(path);
        if (!opened) ::_exit(2);
        auto& store = *opened.Value();
        for (uint32_t i = 0; i < MaxWrites; ++i) {
            // Doubled braces stand for literal ones: i = 7 gives {"v":7}.
            const std::string value = fmt::format(R"({{"v":{0}}})", i);
            // New keys grow the tree and split pages; the overwritten one exercises replacement.
            if (!store.Set(fmt::format("stream.{0}", i), value) || !store.Set("stream.last", value)) ::_exit(3);
            // Sent only after both Set calls returned true, so a number in the pipe stands for a
            // finished write.
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);

    // Reaps the child on every way out of the test, killed if it still runs.
    struct ChildGuard {
        pid_t pid;
        int status = 0;
        bool reaped = false;
        void KillAndReap() {
            // After the wait the pid may belong to another process, so it must not be signalled
            // again.
            if (reaped) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            reaped = true;
        }
        ~ChildGuard() { KillAndReap(); }
    } guard{child};

    // A read may return fewer than four bytes, so it loops until the number is whole. False means
    // end of file or an error; end of file can arrive only because the parent closed its own write
    // end above.
    const auto readAck = [&](uint32_t& ack) {
        size_t got = 0;
        auto* bytes = reinterpret_cast<char*>(&ack);
        while (got < sizeof ack) {
            const ssize_t n = ::read(pipeFds[0], bytes + got, sizeof ack - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            got += static_cast<size_t>(n);
        }
        return true;
    };

    uint32_t acks = 0;
    // Starts at -1 so that the first number expected is 0.
    int64_t lastAck = -1;
    uint32_t ack = 0;
    while (acks < KillAfterAcks && readAck(ack)) {
        ASSERT_EQ(ack, static_cast<uint32_t>(lastAck + 1));
        lastAck = ack;
        ++acks;
    }
    ASSERT_EQ(acks, KillAfterAcks) << "the child stopped early";
    // Killed before the rest is drained: with the child dead, the pipe runs dry and the loop below
    // ends.
    guard.KillAndReap();
    // Acknowledgements still in the pipe were sent after their Set returned: they count too.
    while (readAck(ack)) {
        ASSERT_EQ(ack, static_cast<uint32_t>(lastAck + 1));
        lastAck = ack;
    }
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(guard.status) && WTERMSIG(guard.status) == SIGKILL) << "the child was not killed mid-stream";
    // The kill left the writes in the log file, not yet checkpointed: reopening must recover them.
    EXPECT_TRUE(std::filesystem::exists(path.string() + "-wal"));

    auto store = OpenStore();
    ASSERT_TRUE(store);
    for (int64_t i = 0; i <= lastAck; ++i) {
        ASSERT_EQ(store->Get(fmt::format("stream.{0}", i)), fmt::format(R"({{"v":{0}}})", i)) << "write " << i;
    }
    // The one write after the last acknowledgement may or may not have landed, but nothing older is lost.
    const auto last = store->Get("stream.last");
    ASSERT_TRUE(last);
    // Skips the five characters {"v": and stoll stops at the closing brace, so {"v":2999} reads as
    // 2999. The number is one above lastAck when the child died between a write and its
    // acknowledgement.
    EXPECT_GE(std::stoll(last->substr(5)), lastAck);
    EXPECT_EQ(RawConnection(path).Single("PRAGMA integrity_check"), "ok");
}

}  // namespace
