#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::Platform {

// A persistent map from text keys to text values. Main thread only.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual bool Has(std::string_view key) const = 0;
    // The stored text, or nullopt when the key is absent or its value cannot be read (logged).
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    // Replaces the value; returns after the value is durable against a crash of the process.
    // Returns false (and logs an error naming the key, never the value) when it could not be written.
    virtual bool Set(std::string_view key, std::string_view value) = 0;
    // Every key with its stored text, in key order; protected values appear as "<protected>".
    virtual std::vector<std::pair<std::string, std::string>> Dump() const = 0;

    // A transaction: the writes between BeginTransaction() and CommitTransaction() become durable
    // together, so after a crash either all of them are there or none. Transactions do not nest
    // here (LocalStoreBase::Transaction counts the nesting). Begin and Commit return false (logged)
    // when the store could not do them; after a failed Begin or a failed write the caller rolls
    // back. A store without transactions writes each value at once and keeps these no-ops.
    virtual bool BeginTransaction() { return true; }
    virtual bool CommitTransaction() { return true; }
    virtual void RollbackTransaction() {}
};

}  // namespace Vorn::Platform
