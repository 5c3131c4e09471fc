#pragma once

#include "platform/Result.h"
#include "platform/store/TempFolder.h"
#include "server/storage/IStorage.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Vorn::Testing {

class PostgresServer;

// The storage kinds that every storage and service test runs on, by name.
std::vector<std::string> TestStorageKinds();

// A fresh, empty database of one kind for one test, and the data folder beside it. Open() may be
// called again to reconnect (a restart of the service); the database lives as long as this.
class TestDatabase {
public:
    explicit TestDatabase(const std::string& kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& Kind() const { return _kind; }
    const std::filesystem::path& DataFolder() const { return _folder.Path(); }
    // The `--db` value of the service for this database.
    const std::string& DbSpec() const { return _dbSpec; }
    Platform::Result<std::unique_ptr<Server::Storage::IStorage>> Open() const;
    // The files in which the database keeps its data, for tests that search them.
    std::vector<std::filesystem::path> Files() const;

private:
    std::string _kind;
    TempFolder _folder;
    std::string _dbSpec;
    PostgresServer* _postgres = nullptr;
    std::string _postgresDatabase;
};


}  // namespace Vorn::Testing
