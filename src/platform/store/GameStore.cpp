#include "platform/store/GameStore.h"

#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyFileKeyStorage.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Vorn::Platform {

namespace {

std::vector<std::string> ProtectedKeyList() {
    return {GameStore::ProtectedKeys.begin(), GameStore::ProtectedKeys.end()};
}

Error Failure(std::string message) {
    Log::Error("{0}", message);
    return Error{std::move(message)};
}

// The lock of the data folder: an exclusive flock on a file beside the database, held as long as
// the descriptor is open. The kernel drops it when the process ends, however it ends.
Result<int> LockFolder(const std::filesystem::path& dataDir) {
    const auto path = dataDir / GameStore::LockFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return Failure(fmt::format("Could not open the lock file {0}: {1}", path.string(), std::strerror(errno)));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return Failure(fmt::format("The data folder {0} is in use by another running copy of the game (it holds "
                                       "{1}); only one copy may use a data folder at a time",
                                       dataDir.string(), path.string()));
        }
        return Failure(fmt::format("Could not lock {0}: {1}", path.string(), std::strerror(error)));
    }
    return fd;
}

// Moves a damaged database (with its WAL and shared-memory files) aside under a name with the
// time, so that nothing of it is lost and a fresh one can start. The new name, or an error.
Result<std::filesystem::path> SetAside(const std::filesystem::path& database) {
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (::gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path aside = database;
    aside += fmt::format(".damaged-{0}", stamp);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = database;
        aside += fmt::format(".damaged-{0}-{1}", stamp, n);
    }
    std::filesystem::rename(database, aside, ec);
    if (ec) return Failure(fmt::format("Could not set the damaged preference store {0} aside: {1}", database.string(), ec.message()));
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = database, to = aside;
        from += suffix;
        to += suffix;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
    }
    return aside;
}

}  // namespace

Result<std::unique_ptr<GameStore>> GameStore::Open(const std::filesystem::path& dataDir) {
    if (auto created = DataFolder::Create(dataDir); !created) return Error{created.ErrorMessage()};
    auto lock = LockFolder(dataDir);
    if (!lock) return Error{lock.ErrorMessage()};
    FolderLock folderLock(*lock);
    // Files of earlier versions, or made under a loose umask, are the user's alone from here.
    DataFolder::MakePrivate(dataDir);

    const auto databasePath = dataDir / DatabaseFileName;
    bool damaged = false;
    auto database = SqlitePreferenceStore::Open(databasePath, &damaged);
    if (!database && damaged) {
        auto aside = SetAside(databasePath);
        if (!aside) return Error{aside.ErrorMessage()};
        Log::Error("Preference store {0} is damaged; it was set aside as {1} and a new one is started",
                   databasePath.string(), aside->string());
        database = SqlitePreferenceStore::Open(databasePath);
    }
    if (!database) return Error{database.ErrorMessage()};

    // The key storage is dropped (and its copy of the key wiped) once the protected store holds the key.
    auto keys = KeyFileKeyStorage::LoadOrCreate(dataDir / KeyFileName);
    if (!keys) return Error{keys.ErrorMessage()};
    if ((*keys)->Created()) {
        for (const auto key : ProtectedKeys) {
            if (!(*database)->Has(key)) continue;
            Log::Warning("Created a new key file {0} although preference store {1} holds protected values: they "
                         "were sealed under a key that is gone and cannot be opened",
                         (dataDir / KeyFileName).string(), databasePath.string());
            break;
        }
    }
    return std::make_unique<GameStore>(OpenTag{}, std::move(folderLock), std::move(database).Value(), (*keys)->Key());
}

GameStore::FolderLock::~FolderLock() {
    if (_fd >= 0) ::close(_fd);
}

GameStore::GameStore(OpenTag, FolderLock lock, std::unique_ptr<SqlitePreferenceStore> database,
                     std::span<const unsigned char, ProtectedPreferenceStore::KeySize> key)
    : _lock(std::move(lock)), _database(std::move(database)), _protected(*_database, ProtectedKeyList(), key) {}

}  // namespace Vorn::Platform
