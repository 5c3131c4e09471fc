#pragma once

#include <stdexcept>
#include <string>

namespace Vorn::Server::Storage {

// Thrown by a transaction's operations when the database fails. It never leaves the storage:
// IStorage::Transact catches it, rolls back and answers a failed Status. `retry` marks a
// conflict with a concurrent transaction (busy, serialisation failure) worth running again.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message, bool retry = false)
        : std::runtime_error(message), _retry(retry) {}
    bool Retry() const { return _retry; }

private:
    bool _retry;
};

}  // namespace Vorn::Server::Storage

namespace Vorn::Server::Storage {

// A value the database cannot hold (PostgreSQL keeps neither NUL bytes nor invalid UTF-8 in a
// text). Thrown when it is bound, before anything is sent: nothing stored can equal it, so a
// lookup answers "none" and goes on; a write fails its transaction.
class UnstorableValue : public StorageError {
public:
    UnstorableValue() : StorageError("PostgreSQL: a text with a NUL byte or invalid UTF-8 cannot be stored") {}
};

}  // namespace Vorn::Server::Storage
