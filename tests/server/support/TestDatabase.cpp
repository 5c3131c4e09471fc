#include "server/support/TestDatabase.h"

#include "server/storage/StorageFactory.h"

#include <stdexcept>

namespace Vorn::Testing {

std::vector<std::string> TestStorageKinds() { return {"sqlite"}; }

TestDatabase::TestDatabase(const std::string& kind) : _kind(kind) {
    if (kind == "sqlite") {
        _dbSpec = "sqlite";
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
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder.Path())) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

}  // namespace Vorn::Testing
