#pragma once

#include "platform/Result.h"
#include "platform/store/GameStoreKeys.h"
#include "platform/store/IPreferenceStore.h"
#include "platform/store/ProtectedPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

namespace Vorn::Platform {

// The game's preference store as the application uses it: the SQLite database in the data folder,
// with the two credentials sealed under the key from the folder's key file.
class GameStore {
public:
    static constexpr std::string_view DatabaseFileName = "prefs.sqlite3";
    static constexpr std::string_view KeyFileName = "store.key";
    // Locked (flock, exclusive) while a store is open on the folder.
    static constexpr std::string_view LockFileName = "prefs.lock";
    // The values that are kept protected at rest.
    static constexpr auto ProtectedKeys = GameStoreKeys::Protected;

    // Creates dataDir (0700) when missing, locks it, opens the database and the key file in it.
    // A folder that another process (a second copy of the game) has open is refused. A damaged
    // database (not a database, failing SQLite's quick check, a foreign schema) is renamed aside
    // with an error line and a fresh one is started. A new key file made beside a database that
    // holds protected values is warned about: those values cannot be opened any more. Every
    // failure is an error value, already logged.
    static Result<std::unique_ptr<GameStore>> Open(const std::filesystem::path& dataDir);

private:
    struct OpenTag {
        explicit OpenTag() = default;
    };

    // The descriptor that holds the folder's lock; closing it releases the lock.
    class FolderLock {
    public:
        explicit FolderLock(int fd) : _fd(fd) {}
        FolderLock(FolderLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
        FolderLock& operator=(FolderLock&&) = delete;
        ~FolderLock();

    private:
        int _fd;
    };

public:
    GameStore(OpenTag, FolderLock lock, std::unique_ptr<SqlitePreferenceStore> database,
              std::span<const unsigned char, ProtectedPreferenceStore::KeySize> key);
    GameStore(const GameStore&) = delete;
    GameStore& operator=(const GameStore&) = delete;

    // The store to hand to LocalStoreBase; it lives as long as this object.
    IPreferenceStore& Store() { return _protected; }
    // Seals files beside the store under the store's key; it lives as long as this object.
    const ISealer& Sealer() const { return _protected; }
    const std::filesystem::path& DatabasePath() const { return _database->Path(); }

private:
    // Declared first: the lock is released only after the database is closed.
    FolderLock _lock;
    std::unique_ptr<SqlitePreferenceStore> _database;
    ProtectedPreferenceStore _protected;
};

}  // namespace Vorn::Platform
