#pragma once

#include "platform/Result.h"
#include "server/storage/IStorage.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Vorn::Server::Storage {

// The storage in one SQLite file (WAL journal, full sync: an answered save survives a crash).
// One connection; transactions run one at a time, which is what SQLite's single writer allows
// anyway.
class SqliteStorage final : public IStorage {
public:
    // Opens or creates the file and its schema.
    static Platform::Result<std::unique_ptr<SqliteStorage>> Open(const std::filesystem::path& file);

    struct OpenTag {};
    SqliteStorage(OpenTag, sqlite3* db);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    Platform::Status Transact(const std::function<bool(ITransaction&)>& work) override;
    std::string Kind() const override { return "sqlite"; }

private:
    std::mutex _mutex;
    sqlite3* _db;
    std::unordered_map<const char*, sqlite3_stmt*> _statements;
};

}  // namespace Vorn::Server::Storage
