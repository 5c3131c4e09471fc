#pragma once

#include "platform/Result.h"
#include "server/storage/IStorage.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Vorn::Server::Storage {

// The file name of the SQLite storage inside the data folder.
inline constexpr const char* SqliteFileName = "vorn-backend.sqlite";

// Opens the storage that a `--db` value names: "sqlite" (or empty) for the file in `dataFolder`,
// "postgresql://..." (or "postgres://...") for a PostgreSQL server.
Platform::Result<std::unique_ptr<IStorage>> OpenStorage(const std::string& db, const std::filesystem::path& dataFolder);

}  // namespace Vorn::Server::Storage
