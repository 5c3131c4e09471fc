#pragma once

#include "platform/Result.h"
#include "server/IStorageObserver.h"
#include "server/storage/IStorage.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace Vorn::Server::Storage {

class SqliteConnection;

// The storage in one SQLite file (WAL journal, full sync: an answered save survives a crash),
// readable by the service's user alone.
//
// Group commit: SQLite has one writer, and its cost is the sync of each commit. Requests that
// arrive while a group is being written queue in arrival order; the first of them then runs the
// work of all queued (up to MaxGroup) in one transaction, each in a savepoint of its own, and
// commits them with one sync. A request whose work fails or answers false rolls back its own
// savepoint only. Every Transact returns after the commit of its group: what it answers is
// durable, and what it read was never undone afterwards. Waiting is first come, first served:
// a request waits for at most the group being written and the groups queued before it.
class SqliteStorage final : public IStorage {
public:
    // Requests one transaction holds at most.
    static constexpr size_t MaxGroup = 256;

    // Opens or creates the file (mode 0600, its folder 0700 when made here) and its schema.
    // `observer` (may be null) is told of every commit.
    static Platform::Result<std::unique_ptr<SqliteStorage>> Open(const std::filesystem::path& file,
                                                                 IStorageObserver* observer = nullptr);

    struct OpenTag {};
    SqliteStorage(OpenTag, std::unique_ptr<SqliteConnection> connection, IStorageObserver* observer);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    Platform::Status Transact(const std::function<bool(ITransaction&)>& work) override;
    // A statement alone joins a group as any transaction does.
    Platform::Status TransactStatement(const std::function<void(ITransaction&)>& work) override {
        return Transact([&](ITransaction& t) {
            work(t);
            return true;
        });
    }
    std::string Kind() const override { return "sqlite"; }

    // Requests waiting for a group to take them (for tests and metrics).
    size_t Queued() const;
    // Commits so far and the requests they held.
    struct GroupCounts {
        int64_t commits = 0;
        int64_t requests = 0;
        int64_t largest = 0;
    };
    GroupCounts Groups() const;

private:
    struct Request;
    // Runs the group's work in one transaction and fills each request's status.
    void RunGroup(const std::vector<Request*>& group);
    bool Begin(std::string& failure);

    std::unique_ptr<SqliteConnection> _connection;
    IStorageObserver* const _observer;
    mutable std::mutex _mutex;
    std::deque<Request*> _queue;
    bool _leading = false;
    GroupCounts _groups;
};

}  // namespace Vorn::Server::Storage
