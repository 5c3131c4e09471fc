#include "platform/store/SqlitePreferenceStore.h"

#include "platform/log/Log.h"

#include <sqlite3.h>

#include <functional>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace Vorn::Platform {

namespace {

// Resets a statement when a call leaves, whichever way it leaves, so that it holds no read lock
// and can be bound again.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : _statement(statement) {}
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;
    ~StatementReset() { sqlite3_reset(_statement); }

private:
    sqlite3_stmt* _statement;
};

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC: the text outlives the step, and copying it would cost an allocation per write.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

Error Failure(std::string message) {
    Log::Error("{0}", message);
    return Error{std::move(message)};
}

}  // namespace

Result<std::unique_ptr<SqlitePreferenceStore>> SqlitePreferenceStore::Open(const std::filesystem::path& path, bool* damaged) {
    const std::string shown = path.string();
    if (damaged) *damaged = false;
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            return Failure(fmt::format("Could not create the folder of preference store {0}: {1}", shown, ec.message()));
        }
    }

    // The player's state is private: a new database file is made readable by its user alone
    // (SQLite would make it 0644; its WAL and shared-memory files take the database's mode).
    const int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (created >= 0) ::close(created);

    sqlite3* db = nullptr;
    // One connection used by the main thread alone: no connection mutex needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(shown.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return Failure(fmt::format("Could not open preference store {0}: {1}", shown, reason));
    }
    // From here on the store owns the connection and closes it on every way out.
    auto store = std::make_unique<SqlitePreferenceStore>(OpenTag{}, path, db);
    // Closing keeps the WAL instead of checkpointing it into the database and deleting it: the
    // destructor syncs the WAL once, where a checkpoint on close costs two syncs and the WAL made
    // anew on the next start two more (its header and its folder entry).
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Failure(fmt::format("Could not open preference store {0}: the file is read-only", shown));
    }

    // The first statement reads the file's header: this is where a file that is not a database fails.
    sqlite3_stmt* journal = nullptr;
    rc = sqlite3_prepare_v2(db, JournalModeSql, -1, &journal, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(journal);
    std::string mode;
    if (rc == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(journal, 0)) mode = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(journal);
    if (rc != SQLITE_ROW) {
        const int code = sqlite3_errcode(db) & 0xff;
        if (damaged) *damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        return Failure(fmt::format("Could not open preference store {0}: {1}", shown, sqlite3_errmsg(db)));
    }
    if (mode != "wal") {
        // Still durable (rollback journal), only slower; the file system refused WAL.
        Log::Warning("Preference store {0} runs in journal mode {1}, not WAL", shown, mode);
    }

    if (sqlite3_exec(db, SynchronousSql, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, SchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Failure(fmt::format("Could not open preference store {0}: {1}", shown, sqlite3_errmsg(db)));
    }
    std::string error;
    if (!store->CheckIntact(error) || !store->Prepare(error)) {
        if (damaged) *damaged = true;
        return Failure(fmt::format("Could not open preference store {0}: {1}", shown, error));
    }
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(OpenTag, std::filesystem::path path, sqlite3* db)
    : _path(std::move(path)), _db(db) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_select);
    sqlite3_finalize(_exists);
    sqlite3_finalize(_dump);
    sqlite3_finalize(_begin);
    sqlite3_finalize(_commit);
    sqlite3_finalize(_rollback);
    SyncLog();
    sqlite3_close_v2(_db);
}

void SqlitePreferenceStore::SyncLog() {
    // The commits of synchronous=NORMAL sit in the WAL unsynced until a checkpoint; the close
    // checkpoints nothing, so they are made durable here.
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(_db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log || !log->pMethods)
        return;
    if (log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) != SQLITE_OK)
        Log::Error("Could not sync the log of preference store {0}", _path.string());
}

bool SqlitePreferenceStore::CheckIntact(std::string& error) {
    // The table must be exactly the one this store makes, with nothing (a trigger, a view) that
    // would change what a read or write does; SQLite keeps the statement as written, without the
    // IF NOT EXISTS.
    const std::string expected = std::string("CREATE TABLE ") + (SchemaSql + sizeof("CREATE TABLE IF NOT EXISTS ") - 1);
    bool ok = true;
    const auto query = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
        }
        if (rc != SQLITE_DONE) {
            error = sqlite3_errmsg(_db);
            ok = false;
        }
        sqlite3_finalize(statement);
    };
    const auto text = [](sqlite3_stmt* statement, int column) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return value ? std::string(value) : std::string();
    };
    query("PRAGMA quick_check", [&](sqlite3_stmt* row) {
        const std::string result = text(row, 0);
        if (result != "ok" && ok) {
            error = "the database is damaged (" + result + ")";
            ok = false;
        }
    });
    if (!ok) return false;
    query("SELECT type, name, sql FROM sqlite_master WHERE type IN ('table', 'trigger', 'view')", [&](sqlite3_stmt* row) {
        const std::string type = text(row, 0), name = text(row, 1), sql = text(row, 2);
        if (!ok || (type == "table" && name != "prefs")) return;
        if (type != "table" || sql != expected) {
            error = "its schema is not the preference table's (" + type + " " + name + ")";
            ok = false;
        }
    });
    return ok;
}

bool SqlitePreferenceStore::Prepare(std::string& error) {
    // Persistent: these statements live as long as the connection and are run over and over.
    const auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK) return true;
        error = sqlite3_errmsg(_db);
        return false;
    };
    return prepare(UpsertSql, &_upsert) && prepare("SELECT value FROM prefs WHERE key = ?1", &_select) &&
           prepare("SELECT 1 FROM prefs WHERE key = ?1", &_exists) &&
           prepare("SELECT key, value FROM prefs ORDER BY key", &_dump) &&
           prepare("BEGIN IMMEDIATE", &_begin) && prepare("COMMIT", &_commit) && prepare("ROLLBACK", &_rollback);
}

bool SqlitePreferenceStore::Has(std::string_view key) const {
    StatementReset reset(_exists);
    if (!BindText(_exists, 1, key)) {
        Log::Error("Could not read preference {0}: {1}", key, sqlite3_errmsg(_db));
        return false;
    }
    const int rc = sqlite3_step(_exists);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Log::Error("Could not read preference {0}: {1}", key, sqlite3_errmsg(_db));
    return false;
}

std::optional<std::string> SqlitePreferenceStore::Get(std::string_view key) const {
    StatementReset reset(_select);
    if (!BindText(_select, 1, key)) {
        Log::Error("Could not read preference {0}: {1}", key, sqlite3_errmsg(_db));
        return std::nullopt;
    }
    const int rc = sqlite3_step(_select);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error("Could not read preference {0}: {1}", key, sqlite3_errmsg(_db));
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_select, 0));
    if (!text) {
        // Only a file changed by someone else can hold a NULL here (or memory ran out).
        Log::Error("Could not read preference {0}: its stored value is missing", key);
        return std::nullopt;
    }
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(_select, 0)));
}

bool SqlitePreferenceStore::Set(std::string_view key, std::string_view value) {
    StatementReset reset(_upsert);
    if (!BindText(_upsert, 1, key) || !BindText(_upsert, 2, value) || sqlite3_step(_upsert) != SQLITE_DONE) {
        // The message names the key and SQLite's reason; the value may be a secret.
        Log::Error("Could not write preference {0}: {1}", key, sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::BeginTransaction() {
    StatementReset reset(_begin);
    if (sqlite3_step(_begin) == SQLITE_DONE) return true;
    Log::Error("Could not begin a transaction of preference store {0}: {1}", _path.string(), sqlite3_errmsg(_db));
    return false;
}

bool SqlitePreferenceStore::CommitTransaction() {
    StatementReset reset(_commit);
    if (sqlite3_step(_commit) == SQLITE_DONE) return true;
    Log::Error("Could not commit a transaction of preference store {0}: {1}", _path.string(), sqlite3_errmsg(_db));
    return false;
}

void SqlitePreferenceStore::RollbackTransaction() {
    // SQLite may have rolled back by itself already (after some errors); then there is nothing to do.
    if (sqlite3_get_autocommit(_db)) return;
    StatementReset reset(_rollback);
    if (sqlite3_step(_rollback) != SQLITE_DONE)
        Log::Error("Could not roll back a transaction of preference store {0}: {1}", _path.string(), sqlite3_errmsg(_db));
}

std::vector<std::pair<std::string, std::string>> SqlitePreferenceStore::Dump() const {
    std::vector<std::pair<std::string, std::string>> entries;
    StatementReset reset(_dump);
    int rc;
    while ((rc = sqlite3_step(_dump)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(_dump, 0));
        std::string keyText = key ? std::string(key, static_cast<size_t>(sqlite3_column_bytes(_dump, 0))) : std::string();
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(_dump, 1));
        std::string valueText =
            value ? std::string(value, static_cast<size_t>(sqlite3_column_bytes(_dump, 1))) : std::string();
        entries.emplace_back(std::move(keyText), std::move(valueText));
    }
    if (rc != SQLITE_DONE) Log::Error("Could not list preference store {0}: {1}", _path.string(), sqlite3_errmsg(_db));
    return entries;
}

}  // namespace Vorn::Platform
