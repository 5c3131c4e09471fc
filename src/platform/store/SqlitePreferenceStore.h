#pragma once

#include "platform/Result.h"
#include "platform/store/IPreferenceStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Vorn::Platform {

// The preference store kept in one SQLite database file, one row per key.
//
// Every Set is its own transaction (one prepared upsert, nothing batched), unless it falls between
// BeginTransaction and CommitTransaction: then the writes of one rule step commit together. The journal is WAL with
// synchronous=NORMAL: a commit appends its frames to the WAL file with write() and returns, so the
// value sits in the kernel's page cache and survives a crash or kill of the process; only a crash
// of the whole machine (power loss) may lose the last commits, and even then the database stays
// consistent. fsync happens only when the WAL is checkpointed (each time it has grown by about a
// thousand pages), a short pause every few hundred writes instead of one on every write.
//
// Another process holding the write lock makes a write fail at once (logged) instead of stalling
// the frame: the game is the only writer of its data folder (GameStore holds the folder's lock).
class SqlitePreferenceStore final : public IPreferenceStore {
public:
    // The table and the statements of the store; shared with the benchmark of a bare connection.
    static constexpr const char* SchemaSql =
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";
    static constexpr const char* UpsertSql =
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    // Journal and sync settings every connection to the file uses.
    static constexpr const char* JournalModeSql = "PRAGMA journal_mode=WAL";
    static constexpr const char* SynchronousSql = "PRAGMA synchronous=NORMAL";

    // Opens or creates the database at path (a new file with mode 0600), creating its folder when
    // missing. A folder that cannot be made, a file that is not a database, a database that fails
    // SQLite's quick check or whose schema is not this store's table is an error (also logged);
    // damaged, when given, tells whether the error was such damage of the file itself (as opposed
    // to a file that cannot be opened or written).
    static Result<std::unique_ptr<SqlitePreferenceStore>> Open(const std::filesystem::path& path, bool* damaged = nullptr);

private:
    // Only Open makes a store; the private tag keeps the constructor out of other hands.
    struct OpenTag {
        explicit OpenTag() = default;
    };

public:
    SqlitePreferenceStore(OpenTag, std::filesystem::path path, sqlite3* db);
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
    ~SqlitePreferenceStore() override;

    bool Has(std::string_view key) const override;
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    std::vector<std::pair<std::string, std::string>> Dump() const override;
    // BEGIN IMMEDIATE: the write lock is taken at the start, so a busy database fails here and not
    // halfway through the step.
    bool BeginTransaction() override;
    bool CommitTransaction() override;
    void RollbackTransaction() override;

    const std::filesystem::path& Path() const { return _path; }

private:
    // False when the file fails the quick check or holds another schema than this store's.
    bool CheckIntact(std::string& error);
    // Prepares the statements; false when the table is not what this store expects.
    bool Prepare(std::string& error);
    // Makes the commits in the WAL durable (the connection closes without a checkpoint).
    void SyncLog();

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _exists = nullptr;
    sqlite3_stmt* _dump = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
};

}  // namespace Vorn::Platform
