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
// Every Set is its own transaction (one prepared upsert, nothing batched). The journal is WAL with
// synchronous=NORMAL: a commit appends its frames to the WAL file with write() and returns, so the
// value sits in the kernel's page cache and survives a crash or kill of the process; only a crash
// of the whole machine (power loss) may lose the last commits, and even then the database stays
// consistent. fsync happens only when the WAL is checkpointed (each time it has grown by about a
// thousand pages), a short pause every few hundred writes instead of one on every write.
//
// Another process holding the write lock makes a write fail at once (logged) instead of stalling
// the frame: the game is the only writer of its data folder.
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

    // Opens or creates the database at path, creating its folder when missing. A folder that cannot
    // be made, a file that is not a database or a table of another shape is an error (also logged).
    static Result<std::unique_ptr<SqlitePreferenceStore>> Open(const std::filesystem::path& path);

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

    const std::filesystem::path& Path() const { return _path; }

private:
    // Prepares the statements; false when the table is not what this store expects.
    bool Prepare(std::string& error);

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _exists = nullptr;
    sqlite3_stmt* _dump = nullptr;
};

}  // namespace Vorn::Platform
