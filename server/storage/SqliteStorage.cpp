#include "server/storage/SqliteStorage.h"

#include "server/storage/PrivateFiles.h"
#include "server/storage/SqlDialect.h"
#include "server/storage/SqlTransaction.h"
#include "server/storage/SqliteConnection.h"
#include "server/storage/StorageError.h"

#include <fmt/format.h>
#include <semaphore.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace Vorn::Server::Storage {

namespace {

// Attempts at a work that met a busy database inside its savepoint, and at a group whose commit
// met one.
constexpr int MaxAttempts = 5;

void Pause(int attempt) { std::this_thread::sleep_for(std::chrono::milliseconds(20 * (attempt + 1))); }

// Runs a statement of the connection's cache: the savepoints of every request are prepared once,
// not parsed anew each time.
void Run(SqliteConnection& connection, const char* sql) {
    auto& statement = connection.Prepare(sql);
    try {
        statement.Step();
    } catch (...) {
        statement.Reset();
        throw;
    }
    statement.Reset();
}

}  // namespace

// A request in the queue. It waits on a POSIX semaphore of its own, posted once when its group is
// done or when it is handed the lead: POSIX lets the waiter destroy the semaphore as soon as its
// wait returns, so the poster wakes it without holding the queue's lock (a woken request would
// otherwise wake only to wait for that lock).
struct SqliteStorage::Request {
    explicit Request(const std::function<bool(ITransaction&)>& w) : work(w) { ::sem_init(&ready, 0, 0); }
    ~Request() { ::sem_destroy(&ready); }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    void Wait() {
        while (::sem_wait(&ready) != 0) {
            // Interrupted by a signal: wait on.
        }
    }
    void Wake() { ::sem_post(&ready); }

    const std::function<bool(ITransaction&)>& work;
    Platform::Status status;
    bool done = false;
    sem_t ready;
};

Platform::Result<std::unique_ptr<SqliteStorage>> SqliteStorage::Open(const std::filesystem::path& file,
                                                                     IStorageObserver* observer) {
    using Answer = Platform::Result<std::unique_ptr<SqliteStorage>>;
    const std::string shown = file.string();
    if (file.has_parent_path()) {
        if (auto made = MakePrivateFolder(file.parent_path()); !made) return Answer::Failure(made.ErrorMessage());
    }
    // Made here with its mode, since SQLite would make it from the umask; its journal, WAL and
    // shared-memory files take the database file's mode.
    if (auto made = MakePrivateFile(file); !made) return Answer::Failure(made.ErrorMessage());
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        if (auto made = MakePrivateFile(shown + side, false); !made) return Answer::Failure(made.ErrorMessage());
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(shown.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return Answer::Failure(fmt::format("Could not open {0}: {1}", shown, reason));
    }
    auto connection = std::make_unique<SqliteConnection>(db);
    sqlite3_busy_timeout(db, 5000);
    // Every commit is synced (synchronous = FULL), so closing need not checkpoint: keeping the WAL
    // saves the two syncs of a checkpoint on close and the two of making the WAL anew on the next
    // start (its header and its folder entry).
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db, 1);
    // Two processes opening a new file together: the switch to WAL answers busy at once (the busy
    // timeout does not apply to it), and the schema is made in one write transaction that the
    // busy timeout does cover.
    int journal = SQLITE_OK;
    for (int attempt = 0; attempt < 100; ++attempt) {
        journal = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (!SqliteConnection::IsBusy(journal)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (journal != SQLITE_OK) return Answer::Failure(fmt::format("Could not open {0}: {1}", shown, sqlite3_errmsg(db)));
    try {
        connection->Execute("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON; BEGIN IMMEDIATE;" +
                            SqlDialect(SqlDialect::Kind::Sqlite).Schema() + "COMMIT;");
    } catch (const StorageError& error) {
        return Answer::Failure(fmt::format("Could not open {0}: {1}", shown, error.what()));
    }
    return std::make_unique<SqliteStorage>(OpenTag{}, std::move(connection), observer);
}

SqliteStorage::SqliteStorage(OpenTag, std::unique_ptr<SqliteConnection> connection, IStorageObserver* observer)
    : _connection(std::move(connection)), _observer(observer) {}

SqliteStorage::~SqliteStorage() = default;

size_t SqliteStorage::Queued() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

SqliteStorage::GroupCounts SqliteStorage::Groups() const {
    std::lock_guard lock(_mutex);
    return _groups;
}

Platform::Status SqliteStorage::Transact(const std::function<bool(ITransaction&)>& work) {
    Request me(work);
    bool leads = false;
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(&me);
        // Nobody writing: the queue was empty, and this request leads the next group.
        if (!_leading) _leading = leads = true;
    }
    if (!leads) {
        // Woken once: when its group is done, or when it is handed the lead.
        me.Wait();
        if (me.done) return me.status;
    }
    std::vector<Request*> group;
    {
        std::lock_guard lock(_mutex);
        // The leader is first in the queue: it was handed the lead as the front.
        const size_t take = std::min(_queue.size(), MaxGroup);
        group.assign(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(take));
        _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(take));
    }
    RunGroup(group);
    Request* next = nullptr;
    {
        std::lock_guard lock(_mutex);
        ++_groups.commits;
        _groups.requests += static_cast<int64_t>(group.size());
        _groups.largest = std::max<int64_t>(_groups.largest, static_cast<int64_t>(group.size()));
        if (_queue.empty()) {
            _leading = false;
        } else {
            next = _queue.front();
        }
    }
    // The next group starts first; then this one's requests learn their answers. Nothing else
    // touches them meanwhile: they wait on their semaphores.
    if (next) next->Wake();
    for (Request* request : group) {
        if (request == &me) continue;
        request->done = true;
        request->Wake();
    }
    return me.status;
}

bool SqliteStorage::Begin(std::string& failure) {
    // Another process on the same file can hold the write lock; the busy timeout waits for it,
    // and a few more attempts cover what remains.
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        if (_connection->TryExecute("BEGIN IMMEDIATE")) return true;
        failure = fmt::format("SQLite: {0}", sqlite3_errmsg(_connection->Handle()));
        if (!SqliteConnection::IsBusy(sqlite3_extended_errcode(_connection->Handle()))) return false;
        Pause(attempt);
    }
    return false;
}

void SqliteStorage::RunGroup(const std::vector<Request*>& group) {
    std::vector<Request*> members = group;
    SqlTransaction transaction(*_connection);
    for (int commitAttempt = 0;;) {
        std::string failure;
        if (!Begin(failure)) {
            for (Request* request : members) request->status = Platform::Status::Failure(failure);
            return;
        }
        // Set when a failure took the whole transaction with it (SQLite does so for a few, such
        // as a full disk): the members before it lost their work and run again without it.
        Request* lostWith = nullptr;
        for (Request* request : members) {
            request->status = {};
            for (int attempt = 0;; ++attempt) {
                std::string error;
                bool retry = false;
                try {
                    Run(*_connection, "SAVEPOINT request");
                    const bool keep = request->work(transaction);
                    if (!keep) Run(*_connection, "ROLLBACK TO request");
                    Run(*_connection, "RELEASE request");
                    break;
                } catch (const StorageError& e) {
                    error = e.what();
                    retry = e.Retry();
                } catch (const std::exception& e) {
                    error = e.what();
                }
                const bool undone = _connection->InTransaction() &&
                                    _connection->TryExecute("ROLLBACK TO request; RELEASE request");
                if (!undone) {
                    lostWith = request;
                    request->status = Platform::Status::Failure(error);
                    break;
                }
                if (!retry || attempt + 1 >= MaxAttempts) {
                    request->status = Platform::Status::Failure(error);
                    break;
                }
            }
            if (lostWith) break;
        }
        if (lostWith) {
            _connection->TryExecute("ROLLBACK");
            members.erase(std::find(members.begin(), members.end(), lostWith));
            if (members.empty()) return;
            continue;
        }
        const auto committing = std::chrono::steady_clock::now();
        if (_connection->TryExecute("COMMIT")) {
            if (_observer) {
                _observer->Committed(std::chrono::duration_cast<std::chrono::microseconds>(
                                         std::chrono::steady_clock::now() - committing),
                                     static_cast<int>(members.size()));
            }
            return;
        }
        failure = fmt::format("SQLite: {0}", sqlite3_errmsg(_connection->Handle()));
        const bool busy = SqliteConnection::IsBusy(sqlite3_extended_errcode(_connection->Handle()));
        _connection->TryExecute("ROLLBACK");
        if (!busy || ++commitAttempt >= MaxAttempts) {
            for (Request* request : members) {
                if (request->status) request->status = Platform::Status::Failure(failure);
            }
            return;
        }
        Pause(commitAttempt);
    }
}

}  // namespace Vorn::Server::Storage
