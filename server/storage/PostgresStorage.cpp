#include "server/storage/PostgresStorage.h"

#include "server/storage/PostgresConnection.h"
#include "server/storage/SqlDialect.h"
#include "server/storage/SqlTransaction.h"
#include "server/storage/StorageError.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <utility>

namespace Vorn::Server::Storage {

namespace {

// Serialises schema changes of every process on the database (any constant of our own).
constexpr int64_t SchemaLockKey = 0x566f726e5363686d;  // "VornSchm"

// Conflicting transactions would meet again at once if they ran again at once; a short random
// wait, growing with the attempts, spreads them out.
void WaitBeforeAttempt(int attempt) {
    // One generator per thread needs no lock, and separate seeds keep the threads from drawing the
    // same waits and colliding again.
    thread_local std::minstd_rand random{std::random_device{}()};
    // The upper bound in milliseconds doubles from 2 at attempt 1 to 32 at attempt 5 and stays at
    // 50 from attempt 6 on. Over the eleven waits between twelve attempts that adds up to 362 ms
    // at most.
    const int bound = std::min(1 << attempt, 50);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, bound * 1000)(random)));
}

// Enough to ride out a burst of conflicts on one row (many senders to one inbox) without
// hiding a real failure for long.
constexpr int MaxAttempts = 12;

}  // namespace

// A connection taken from the pool, handed back when the transaction ends.
class PostgresStorage::Lease {
public:
    // Takes over a connection that Acquire has counted in _open. Since a lease cannot be copied,
    // the destructor gives it back exactly once, on an exception as well. The storage must outlive
    // the lease.
    Lease(PostgresStorage& storage, std::unique_ptr<PostgresConnection> connection)
        : _storage(storage), _connection(std::move(connection)) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() { _storage.Release(std::move(_connection)); }
    PostgresConnection& operator*() { return *_connection; }

private:
    PostgresStorage& _storage;
    std::unique_ptr<PostgresConnection> _connection;
};

Platform::Result<std::unique_ptr<PostgresStorage>> PostgresStorage::Open(const std::string& uri, size_t maxConnections,
                                                                         IStorageObserver* observer) {
    using Answer = Platform::Result<std::unique_ptr<PostgresStorage>>;
    auto storage = std::make_unique<PostgresStorage>(OpenTag{}, uri, std::max<size_t>(1, maxConnections), observer);
    auto connection = storage->Acquire();
    if (!connection) return Answer::Failure(connection.ErrorMessage());
    Lease lease(*storage, std::move(connection.Value()));
    try {
        // Notices of what exists already are no news.
        (*lease).Command(fmt::format("BEGIN; SET LOCAL client_min_messages = warning; SELECT pg_advisory_xact_lock({0}); "
                                     "{1} COMMIT;",
                                     SchemaLockKey, SqlDialect(SqlDialect::Kind::Postgres).Schema()));
    } catch (const StorageError& error) {
        (*lease).RollbackQuietly();
        return Answer::Failure(fmt::format("Could not prepare the PostgreSQL database: {0}", error.what()));
    }
    return storage;
}

PostgresStorage::PostgresStorage(OpenTag, std::string uri, size_t maxConnections, IStorageObserver* observer)
    : _uri(std::move(uri)), _maxConnections(maxConnections), _observer(observer) {}

PostgresStorage::~PostgresStorage() = default;

Platform::Result<std::unique_ptr<PostgresConnection>> PostgresStorage::Acquire() {
    {
        std::unique_lock lock(_mutex);
        std::unique_ptr<PostgresConnection> connection;
        if (_waiters.empty() && !_idle.empty()) {
            connection = std::move(_idle.back());
            _idle.pop_back();
            return connection;
        }
        if (!_waiters.empty() || _open >= _maxConnections) {
            Waiter me;
            _waiters.push_back(&me);
            const auto waiting = std::chrono::steady_clock::now();
            me.wake.wait(lock, [&] { return me.served; });
            if (_observer) {
                _observer->WaitedForConnection(
                    std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - waiting));
            }
            if (me.connection) return std::move(me.connection);
            // Served with leave to connect: the slot of a connection that went was kept for it.
        } else {
            ++_open;
        }
    }
    auto connection = PostgresConnection::Connect(_uri);
    if (!connection) Release(nullptr);
    return connection;
}

void PostgresStorage::Release(std::unique_ptr<PostgresConnection> connection) {
    std::lock_guard lock(_mutex);
    const bool healthy = connection && connection->Healthy();
    if (!healthy) connection.reset();
    if (!_waiters.empty()) {
        // Handed on directly, so that a newcomer cannot take it before those waiting. A connection
        // that went leaves its slot to the first waiter, which connects anew.
        Waiter* next = _waiters.front();
        _waiters.pop_front();
        next->connection = std::move(connection);
        next->served = true;
        next->wake.notify_one();
        return;
    }
    if (healthy) {
        _idle.push_back(std::move(connection));
    } else {
        --_open;
    }
}

Platform::Status PostgresStorage::Transact(const std::function<bool(ITransaction&)>& work) { return Run(work, false); }

Platform::Status PostgresStorage::TransactStatement(const std::function<void(ITransaction&)>& work) {
    return Run(
        [&](ITransaction& t) {
            work(t);
            return true;
        },
        true);
}

Platform::Status PostgresStorage::Run(const std::function<bool(ITransaction&)>& work, bool alone) {
    std::string last;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        if (attempt > 0) WaitBeforeAttempt(attempt);
        auto connection = Acquire();
        if (!connection) return Platform::Status::Failure(connection.ErrorMessage());
        Lease lease(*this, std::move(connection.Value()));
        try {
            if (alone) {
                (*lease).BeginStatement();
            } else {
                (*lease).Begin();
            }
            SqlTransaction transaction(*lease);
            if (!work(transaction)) {
                (*lease).RollbackQuietly();
                return {};
            }
            const auto committing = std::chrono::steady_clock::now();
            (*lease).Commit();
            if (_observer) {
                _observer->Committed(
                    std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - committing), 1);
            }
            return {};
        } catch (const StorageError& error) {
            (*lease).RollbackQuietly();
            last = error.what();
            if (!error.Retry()) break;
        } catch (const std::exception& error) {
            (*lease).RollbackQuietly();
            last = error.what();
            break;
        }
    }
    return Platform::Status::Failure(last.empty() ? std::string("PostgreSQL transaction failed") : last);
}

}  // namespace Vorn::Server::Storage
