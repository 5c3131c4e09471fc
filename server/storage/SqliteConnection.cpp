/*
 * Runs the shared SQL on SQLite and turns its result codes into StorageError, whose retry flag
 * tells the storage whether another attempt makes sense. Prepare hands out a cached statement; the
 * caller binds, steps, reads columns, then resets it before its next use. Execute and TryExecute
 * bypass that cache.
 */
#include "server/storage/SqliteConnection.h"

#include "server/storage/StorageError.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace Vorn::Server::Storage {

// Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517 (0x205), and
// 0x205 & 0xff gives 5, SQLITE_BUSY.
bool SqliteConnection::IsBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

class SqliteConnection::Statement final : public ISqlStatement {
public:
    Statement(sqlite3* db, sqlite3_stmt* statement) : _db(db), _statement(statement) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() override { sqlite3_finalize(_statement); }

    void Bind(int place, std::string_view text) override {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may die before Step.
        Check(sqlite3_bind_text64(_statement, place, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }
    void Bind(int place, int64_t value) override { Check(sqlite3_bind_int64(_statement, place, value)); }
    bool Step() override {
        const int rc = sqlite3_step(_statement);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Check(rc);
        return false;
    }
    std::string Text(int column) const override {
        // Text first, then bytes: the first call may convert the value and change its length. NULL
        // reads as an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_statement, column))) : std::string();
    }
    int64_t Int(int column) const override { return sqlite3_column_int64(_statement, column); }
    bool Bool(int column) const override { return sqlite3_column_int64(_statement, column) != 0; }
    void Reset() override {
        // Its result only repeats the error of a failed Step, which has already thrown. Bindings
        // survive a reset, hence the separate clear.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }

private:
    void Check(int rc) const {
        if (rc == SQLITE_OK) return;
        throw StorageError(fmt::format("SQLite: {0}", sqlite3_errmsg(_db)), IsBusy(rc));
    }

    sqlite3* _db;
    sqlite3_stmt* _statement;
};

SqliteConnection::SqliteConnection(sqlite3* db) : _db(db) {}

SqliteConnection::~SqliteConnection() {
    // Finalizes the statements first; otherwise sqlite3_close_v2 would leave the connection open
    // until the last one went.
    _statements.clear();
    sqlite3_close_v2(_db);
}

ISqlStatement& SqliteConnection::Prepare(const char* sql) {
    // The key is the pointer, not the text: pass string literals, since a reused buffer would find
    // the old statement.
    auto& statement = _statements[sql];
    if (!statement) {
        const std::string text = _dialect.Translate(sql);
        sqlite3_stmt* prepared = nullptr;
        const int rc = sqlite3_prepare_v3(_db, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        if (rc != SQLITE_OK) {
            _statements.erase(sql);
            throw StorageError(fmt::format("SQLite: {0}", sqlite3_errmsg(_db)), IsBusy(rc));
        }
        statement = std::make_unique<Statement>(_db, prepared);
    }
    return *statement;
}

// Counts the latest completed INSERT, UPDATE or DELETE; a SELECT leaves it as it was.
int64_t SqliteConnection::Changes() const { return sqlite3_changes64(_db); }

void SqliteConnection::Execute(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return;
    std::string reason = message ? message : sqlite3_errmsg(_db);
    sqlite3_free(message);
    throw StorageError(fmt::format("SQLite: {0}", reason), IsBusy(sqlite3_extended_errcode(_db)));
}

bool SqliteConnection::TryExecute(const std::string& sql) {
    return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Autocommit is off from BEGIN until COMMIT or a full rollback, including one SQLite does itself.
bool SqliteConnection::InTransaction() const { return sqlite3_get_autocommit(_db) == 0; }

}  // namespace Vorn::Server::Storage
