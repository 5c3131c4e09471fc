/*
 * Chooses a storage backend by comparing the database string, opens it and returns it behind the
 * common interface; a backend that fails to open passes on its message, and an unrecognised string
 * opens nothing.
 */
#include "server/storage/StorageFactory.h"

#include "server/storage/PostgresStorage.h"
#include "server/storage/SqliteStorage.h"

namespace Vorn::Server::Storage {

namespace {

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// never scanned.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

Platform::Result<std::unique_ptr<IStorage>> OpenStorage(const std::string& db, const std::filesystem::path& dataFolder,
                                                        StorageOptions options) {
    using Answer = Platform::Result<std::unique_ptr<IStorage>>;
    if (db.empty() || db == "sqlite") {
        auto sqlite = SqliteStorage::Open(dataFolder / SqliteFileName, options.observer);
        if (!sqlite) return Answer::Failure(sqlite.ErrorMessage());
        return std::unique_ptr<IStorage>(std::move(sqlite.Value()));
    }
    if (StartsWith(db, "postgresql://") || StartsWith(db, "postgres://")) {
        auto postgres = PostgresStorage::Open(
            db, options.connections > 0 ? options.connections : PostgresStorage::DefaultConnections, options.observer);
        if (!postgres) return Answer::Failure(postgres.ErrorMessage());
        return std::unique_ptr<IStorage>(std::move(postgres.Value()));
    }
    return Answer::Failure("Unknown database \"" + db + "\": expected sqlite or postgresql://...");
}

}  // namespace Vorn::Server::Storage
