#include "platform/store/GameStore.h"

#include "platform/store/DataFolder.h"
#include "platform/store/KeyFileKeyStorage.h"

#include <string>
#include <vector>

namespace Vorn::Platform {

namespace {

std::vector<std::string> ProtectedKeyList() {
    return {GameStore::ProtectedKeys.begin(), GameStore::ProtectedKeys.end()};
}

}  // namespace

Result<std::unique_ptr<GameStore>> GameStore::Open(const std::filesystem::path& dataDir) {
    if (auto created = DataFolder::Create(dataDir); !created) return Error{created.ErrorMessage()};
    auto database = SqlitePreferenceStore::Open(dataDir / DatabaseFileName);
    if (!database) return Error{database.ErrorMessage()};
    // The key storage is dropped (and its copy of the key wiped) once the protected store holds the key.
    auto keys = KeyFileKeyStorage::LoadOrCreate(dataDir / KeyFileName);
    if (!keys) return Error{keys.ErrorMessage()};
    return std::make_unique<GameStore>(OpenTag{}, std::move(database).Value(), (*keys)->Key());
}

GameStore::GameStore(OpenTag, std::unique_ptr<SqlitePreferenceStore> database, std::span<const unsigned char, ProtectedPreferenceStore::KeySize> key)
    : _database(std::move(database)), _protected(*_database, ProtectedKeyList(), key) {}

}  // namespace Vorn::Platform
