#pragma once

#include "server/Call.h"
#include "server/Outcome.h"
#include "server/Secrets.h"
#include "server/ServiceSettings.h"
#include "server/storage/IStorage.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Vorn::Server {

// What the operations of a running service share: settings, storage, keys, clock and log.
class ServiceContext {
public:
    ServiceContext(ServiceSettings settings, std::unique_ptr<Storage::IStorage> storage, ServerKey key,
                   std::string storePublicKey);

    const ServiceSettings& Settings() const { return _settings; }
    Storage::IStorage& Storage() { return *_storage; }
    const ServerKey& Key() const { return _key; }
    // The raw 32-byte receipt verification key; empty when none was set.
    const std::string& StorePublicKey() const { return _storePublicKey; }

    int32_t MinClientVersion() const { return _minClientVersion.load(); }
    void SetMinClientVersion(int32_t version) { _minClientVersion.store(version); }

    int64_t Now() const;
    // Writes one line to the service's log sink, serialised across threads.
    void LogLine(std::string_view line);

    // Runs work in one storage transaction and answers its reply; a database failure is logged
    // and answered 503. The work may run more than once (a conflict with a concurrent
    // transaction); the outcome of its last run counts. Callers pass work that takes the
    // narrowest view of the transaction it needs.
    Reply Transact(const char* operation, const std::function<Outcome(Storage::ITransaction&)>& work);

private:
    ServiceSettings _settings;
    std::unique_ptr<Storage::IStorage> _storage;
    ServerKey _key;
    std::string _storePublicKey;
    std::atomic<int32_t> _minClientVersion;
    std::mutex _logMutex;
};

}  // namespace Vorn::Server
