#include "server/support/TestDatabase.h"

#include "server/storage/StorageFactory.h"
#include "support/PostgresServer.h"

#include <stdexcept>

namespace Vorn::Testing {

std::vector<std::string> TestStorageKinds() { return {"sqlite", "postgresql"}; }

TestDatabase::TestDatabase(const std::string& kind) : _kind(kind) {
    if (kind == "sqlite") {
        _dbSpec = "sqlite";
    } else if (kind == "postgresql") {
        // A server of the test process's own, and a fresh database on it for each test. A server
        // that cannot start fails the test: these tests never skip.
        auto server = PostgresServer::Shared();
        if (!server) throw std::runtime_error(server.ErrorMessage());
        auto database = (*server)->CreateDatabase();
        if (!database) throw std::runtime_error(database.ErrorMessage());
        _postgres = *server;
        _postgresDatabase = *database;
        _dbSpec = _postgres->Uri(_postgresDatabase);
    } else {
        throw std::runtime_error("no test database of kind " + kind);
    }
}

TestDatabase::~TestDatabase() = default;

Platform::Result<std::unique_ptr<Server::Storage::IStorage>> TestDatabase::Open() const {
    return Server::Storage::OpenStorage(_dbSpec, _folder.Path());
}

std::vector<std::filesystem::path> TestDatabase::Files() const {
    std::vector<std::filesystem::path> files;
    if (_postgres) files = _postgres->Files(_postgresDatabase);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder.Path())) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

}  // namespace Vorn::Testing
