/*
 * Builds JSON replies and keeps a bounded list of answered requests. Add and ToJson share one
 * mutex, so a listing is a consistent snapshot; FingerprintBody touches no log state and fills a
 * map that can go into an Entry.
 */
#include "server/RequestLog.h"

#include "server/Call.h"
#include "server/JsonInput.h"
#include "server/Secrets.h"

namespace Vorn::Server {

Reply Reply::Ok(const nlohmann::ordered_json& value) { return {200, CompactJson(value)}; }

Reply Reply::Refuse(int status, const std::string& reason) {
    return {status, CompactJson(nlohmann::ordered_json{{"error", reason}})};
}

void RequestLog::Add(Entry entry) {
    std::lock_guard lock(_mutex);
    // Appends first and then trims from the front: at capacity 10000, entry 10001 pushes out the
    // oldest.
    _entries.push_back(std::move(entry));
    while (_entries.size() > _capacity) _entries.pop_front();
}

nlohmann::ordered_json RequestLog::ToJson() const {
    std::lock_guard lock(_mutex);
    auto list = nlohmann::ordered_json::array();
    for (const auto& e : _entries) {
        list.push_back({{"time", e.time},
                        {"method", e.method},
                        {"path", e.path},
                        {"status", e.status},
                        {"ms", e.milliseconds},
                        {"fingerprints", e.fingerprints}});
    }
    return {{"requests", std::move(list)}};
}

void RequestLog::FingerprintBody(const std::string& body, std::map<std::string, std::string>& into) {
    static const char* const Credentials[] = {"secret", "fbToken", "sessionToken", "receipt", "accessToken",
                                              "input_token"};
    // Passes over other bodies before paying for a parse; a body that then fails the strict parse
    // adds nothing.
    if (body.empty() || body.front() != '{') return;
    auto parsed = ParseStrictJson(body);
    if (!parsed || !parsed->is_object()) return;
    for (const char* key : Credentials) {
        // TextField skips credentials that are absent or not strings.
        if (auto value = TextField(*parsed, key)) into[key] = Fingerprint(*value);
    }
}

}  // namespace Vorn::Server
