#pragma once

#include "platform/Result.h"
#include "server/IStorageObserver.h"
#include "server/storage/IStorage.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vorn::Server::Storage {

class PostgresConnection;

// The storage on a PostgreSQL server (libpq), for deployments where one machine is not enough:
// several service processes may share one database. Every Transact runs SERIALIZABLE, so the
// reads and writes of concurrent requests, also in different processes, come out as if the
// requests had run one after another (what the single writer of SQLite gives); when PostgreSQL
// reports that a transaction got in the way of another, the work runs again. Open() makes the
// schema when it is missing, under an advisory lock, so processes that start together do not trip
// over each other.
class PostgresStorage final : public IStorage {
public:
    // Connections one process keeps at most; a transaction beyond that waits for a free one, in
    // the order of arrival. The service sizes it to its request workers.
    static constexpr size_t DefaultConnections = 16;

    // `uri` is a libpq connection URI ("postgresql://user@host:port/database?..."). It is never
    // shown in messages: it may hold a password.
    // `observer` (may be null) is told of every commit and every wait for a connection.
    static Platform::Result<std::unique_ptr<PostgresStorage>> Open(const std::string& uri,
                                                                   size_t maxConnections = DefaultConnections,
                                                                   IStorageObserver* observer = nullptr);

    struct OpenTag {};
    PostgresStorage(OpenTag, std::string uri, size_t maxConnections, IStorageObserver* observer);
    ~PostgresStorage() override;
    PostgresStorage(const PostgresStorage&) = delete;
    PostgresStorage& operator=(const PostgresStorage&) = delete;

    Platform::Status Transact(const std::function<bool(ITransaction&)>& work) override;
    // Sent without BEGIN and COMMIT, READ COMMITTED: the server commits the statement as it ends,
    // one round trip.
    Platform::Status TransactStatement(const std::function<void(ITransaction&)>& work) override;
    std::string Kind() const override { return "postgresql"; }

private:
    class Lease;
    // Runs work in a transaction of its own (`alone`: of its one statement), again on conflicts.
    Platform::Status Run(const std::function<bool(ITransaction&)>& work, bool alone);
    Platform::Result<std::unique_ptr<PostgresConnection>> Acquire();
    void Release(std::unique_ptr<PostgresConnection> connection);

    // A transaction waiting for a connection; served first come, first served.
    struct Waiter {
        std::condition_variable wake;
        bool served = false;
        std::unique_ptr<PostgresConnection> connection;  // null when served with leave to connect
    };

    const std::string _uri;
    const size_t _maxConnections;
    IStorageObserver* const _observer;
    std::mutex _mutex;
    std::deque<Waiter*> _waiters;
    std::vector<std::unique_ptr<PostgresConnection>> _idle;
    size_t _open = 0;
};

}  // namespace Vorn::Server::Storage
