#pragma once

#include "server/storage/ISqlConnection.h"
#include "server/storage/SqlDialect.h"

#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;

namespace Vorn::Server::Storage {

// One SQLite connection as the shared statements see it. Not for two threads at once.
class SqliteConnection final : public ISqlConnection {
public:
    // Takes `db` over; closes it with its statements.
    explicit SqliteConnection(sqlite3* db);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    ISqlStatement& Prepare(const char* sql) override;
    int64_t Changes() const override;

    // Runs SQL without values (transaction control, the schema); throws StorageError.
    void Execute(const std::string& sql);
    // The same, and answers false instead of throwing (rolling back after a failure).
    bool TryExecute(const std::string& sql);
    // Whether a transaction is open: after some failures SQLite rolls the whole one back.
    bool InTransaction() const;
    sqlite3* Handle() const { return _db; }

    static bool IsBusy(int code);

private:
    class Statement;

    sqlite3* _db;
    SqlDialect _dialect{SqlDialect::Kind::Sqlite};
    std::unordered_map<const char*, std::unique_ptr<Statement>> _statements;
};

}  // namespace Vorn::Server::Storage
