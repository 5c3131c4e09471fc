#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace Vorn::Server {

// The last requests this process answered, for the test controls. Credentials appear only as
// fingerprints (8 hex digits of their SHA-256). Kept in memory, per process.
class RequestLog {
public:
    struct Entry {
        int64_t time = 0;
        std::string method;
        std::string path;
        int status = 0;
        int64_t milliseconds = 0;
        std::map<std::string, std::string> fingerprints;  // field or header name -> fingerprint
    };

    explicit RequestLog(size_t capacity = 10000) : _capacity(capacity) {}

    void Add(Entry entry);
    // {"requests": [{"time", "method", "path", "status", "ms", "fingerprints": {...}}, ...]}, oldest first.
    nlohmann::ordered_json ToJson() const;

    // Adds the fingerprints of the credential fields found at the top level of a JSON body.
    static void FingerprintBody(const std::string& body, std::map<std::string, std::string>& into);

private:
    mutable std::mutex _mutex;
    size_t _capacity;
    std::deque<Entry> _entries;
};

}  // namespace Vorn::Server
