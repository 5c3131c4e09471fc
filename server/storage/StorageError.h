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
