#pragma once

#include "platform/Result.h"
#include "server/IStorageObserver.h"
#include "server/storage/IStorage.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace Vorn::Server::Storage {

// The file name of the SQLite storage inside the data folder.
inline constexpr const char* SqliteFileName = "vorn-backend.sqlite";

// How a storage is sized.
struct StorageOptions {
    // PostgreSQL: connections one process keeps at most (0: PostgresStorage's default). The
    // service gives it as many as it has request workers, so that no worker waits for one.
    size_t connections = 0;
    // Told of every commit and of every wait for a connection (for the metrics); may be null.
    IStorageObserver* observer = nullptr;
};

// Opens the storage that a `--db` value names: "sqlite" (or empty) for the file in `dataFolder`,
// "postgresql://..." (or "postgres://...") for a PostgreSQL server.
Platform::Result<std::unique_ptr<IStorage>> OpenStorage(const std::string& db, const std::filesystem::path& dataFolder,
                                                        StorageOptions options = {});

}  // namespace Vorn::Server::Storage
