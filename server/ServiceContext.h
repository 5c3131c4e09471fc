#pragma once

#include "server/Call.h"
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

    // Runs work in one storage transaction; a database failure is logged and answered 503.
    // `work` fills `reply` and answers whether to commit.
    Reply Transact(const char* operation, const std::function<bool(Storage::ITransaction&, Reply&)>& work);

private:
    ServiceSettings _settings;
    std::unique_ptr<Storage::IStorage> _storage;
    ServerKey _key;
    std::string _storePublicKey;
    std::atomic<int32_t> _minClientVersion;
    std::mutex _logMutex;
};

}  // namespace Vorn::Server
