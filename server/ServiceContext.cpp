/*
 * Gives operations the time, a shared log and a way to run work in a storage transaction. Transact
 * passes the work's commit decision to the storage and its reply to the caller, turning a storage
 * failure into a log line and a 503.
 */
#include "server/ServiceContext.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

namespace Vorn::Server {

ServiceContext::ServiceContext(ServiceSettings settings, std::unique_ptr<Storage::IStorage> storage, ServerKey key,
                               std::string storePublicKey)
    : _settings(std::move(settings)),
      _storage(std::move(storage)),
      _key(key),
      _storePublicKey(std::move(storePublicKey)),
      _minClientVersion(_settings.minClientVersion) {}

int64_t ServiceContext::Now() const {
    // A clock in the settings replaces the system clock; otherwise this is milliseconds since the
    // Unix epoch.
    if (_settings.clock) return _settings.clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void ServiceContext::LogLine(std::string_view line) {
    std::lock_guard lock(_logMutex);
    if (_settings.logLine) {
        _settings.logLine(line);
    } else {
        // A string_view need not end in NUL, so its length is passed along.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

Reply ServiceContext::Transact(const char* operation, const std::function<Outcome(Storage::ITransaction&)>& work) {
    Reply reply;
    auto status = _storage->Transact([&](Storage::ITransaction& t) {
        Outcome outcome = work(t);
        // Each run overwrites the reply, so a repeated run leaves nothing of the earlier one.
        reply = std::move(outcome.reply);
        return outcome.commit;
    });
    if (!status) {
        LogLine(fmt::format("{0}: storage failure: {1}", operation, status.ErrorMessage()));
        return Reply::Refuse(503, "storage failure");
    }
    return reply;
}

}  // namespace Vorn::Server
