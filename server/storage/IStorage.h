#pragma once

#include "platform/Result.h"
#include "server/storage/ITransaction.h"

#include <functional>
#include <string>

namespace Vorn::Server::Storage {

// The service's database. Safe to use from many threads at once. All that a request needs is
// here, so several service processes on one database (PostgreSQL) share accounts, sessions,
// inboxes, rate limits and the social graph.
class IStorage {
public:
    virtual ~IStorage() = default;

    // Runs `work` in one transaction: commits when it answers true, rolls back when it answers
    // false. A database failure rolls back and answers a failed Status. When a concurrent
    // transaction got in the way, `work` runs again from the start (a few times), so it must
    // keep its results only in what it captured and reset them at its start.
    virtual Platform::Status Transact(const std::function<bool(ITransaction&)>& work) = 0;
    // Runs `work`, which runs exactly one statement, as a transaction of that statement alone,
    // and commits it; durability and running again are Transact's. On a database server it
    // spares the round trips of BEGIN and COMMIT, and the isolation is the statement's own:
    // READ COMMITTED on PostgreSQL, where the statement reads what was committed as it began,
    // and a row it changes that a concurrent transaction changed meanwhile is read again, with
    // its conditions checked again, before it is changed. So it suits a statement whose
    // conditions are on the rows it changes, and whose other reads may stand as they were when
    // it began (as a session that existed then); anything else takes Transact.
    virtual Platform::Status TransactStatement(const std::function<void(ITransaction&)>& work) = 0;

    // "sqlite" or "postgresql", for log lines and tests.
    virtual std::string Kind() const = 0;
};

}  // namespace Vorn::Server::Storage
