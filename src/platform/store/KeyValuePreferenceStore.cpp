/*
 * Keeps preferences in a memory map that mirrors the items of the storage. Reads are answered from
 * memory; a write goes to the storage first and enters the map only once it was accepted. During a
 * transaction writes gather in a separate pending map that reads look at before the main one.
 * Commit turns that map into a journal item, and both commit and the recovery at construction use
 * Apply to bring the values into the storage and the map.
 */
#include "platform/store/KeyValuePreferenceStore.h"

#include "platform/Utf8.h"
#include "platform/log/Log.h"
#include "platform/services/Base64.h"

#include <nlohmann/json.hpp>

namespace Vorn::Platform {

namespace {

std::string ItemKey(std::string_view key) { return std::string(KeyValuePreferenceStore::ItemPrefix) + std::string(key); }

}  // namespace

KeyValuePreferenceStore::KeyValuePreferenceStore(IKeyValueStorage& storage) : _storage(storage) {
    // Has to come before the loop, so that the listing below already includes the values the
    // journal brings in.
    RecoverJournal();
    for (const auto& item : _storage.Keys()) {
        // The storage holds other items too. The colon matters here: "pref-journal" differs from
        // "pref:" at the fifth character and is passed over, as is "store.key".
        if (!std::string_view(item).starts_with(ItemPrefix)) continue;
        auto stored = _storage.GetItem(item);
        if (!stored) continue;
        const std::string key = item.substr(ItemPrefix.size());
        if (auto value = FromItem(*stored))
            _values[key] = std::move(*value);
        else
            Log::Error("Preference {0} cannot be read (its stored bytes are damaged); it is treated as absent", key);
    }
}

// Decodes the whole journal into a local map before touching any preference, so one bad entry
// means that none of the journal is applied.
void KeyValuePreferenceStore::RecoverJournal() {
    auto journal = _storage.GetItem(JournalKey);
    if (!journal) return;
    std::map<std::string, std::string, std::less<>> values;
    // With exceptions turned off a syntax error gives a discarded value, which is not an object
    // and so falls into the unreadable case.
    auto parsed = nlohmann::json::parse(*journal, nullptr, false);
    bool readable = parsed.is_object();
    if (readable) {
        for (auto& [key, value] : parsed.items()) {
            if (!value.is_string()) {
                readable = false;
                break;
            }
            auto decoded = FromItem(value.get<std::string>());
            if (!decoded) {
                readable = false;
                break;
            }
            values[key] = std::move(*decoded);
        }
    }
    if (!readable) {
        Log::Error("The store's unfinished transaction cannot be read; it is set aside as {0}", DamagedJournalKey);
        _storage.SetItem(DamagedJournalKey, *journal);
        _storage.RemoveItem(JournalKey);
        return;
    }
    Log::Info("Completing the store's transaction that was not finished ({0} values)", values.size());
    if (Apply(values)) _storage.RemoveItem(JournalKey);
}

// Picks the stored form. A three-byte value of 'a', NUL, 'b' becomes the mark followed by "YQBi".
// A text that itself begins with the mark is encoded as well, or FromItem would take it for
// Base64. The test for empty guards front(), and an empty value is stored as an empty item.
std::string KeyValuePreferenceStore::ToItem(std::string_view value) {
    const bool text = Utf8::IsValid(value) && value.find('\0') == std::string_view::npos &&
                      (value.empty() || value.front() != BytesMark);
    if (text) return std::string(value);
    return std::string(1, BytesMark) + Services::Base64Encode(value);
}

std::optional<std::string> KeyValuePreferenceStore::FromItem(std::string_view item) {
    if (item.empty() || item.front() != BytesMark) return std::string(item);
    return Services::Base64Decode(item.substr(1));
}

// Goes on after a refusal, so one value that does not fit does not hold back the others. A refused
// key keeps its earlier value in memory, in step with the storage.
bool KeyValuePreferenceStore::Apply(const std::map<std::string, std::string, std::less<>>& values) {
    bool stored = true;
    for (const auto& [key, value] : values) {
        if (!_storage.SetItem(ItemKey(key), ToItem(value))) {
            Log::Error("Could not write preference {0}: the browser's storage refused it", key);
            stored = false;
            continue;
        }
        _values[key] = value;
    }
    return stored;
}

bool KeyValuePreferenceStore::Has(std::string_view key) const {
    if (_pending && _pending->find(key) != _pending->end()) return true;
    return _values.find(key) != _values.end();
}

std::optional<std::string> KeyValuePreferenceStore::Get(std::string_view key) const {
    if (_pending) {
        // The pending value wins, so a caller inside a transaction reads back its own writes
        // before they are committed.
        if (auto it = _pending->find(key); it != _pending->end()) return it->second;
    }
    if (auto it = _values.find(key); it != _values.end()) return it->second;
    return std::nullopt;
}

bool KeyValuePreferenceStore::Set(std::string_view key, std::string_view value) {
    if (_pending) {
        (*_pending)[std::string(key)] = std::string(value);
        // Success here means only that the write is held; a refusal by the storage shows when the
        // transaction is committed.
        return true;
    }
    if (!_storage.SetItem(ItemKey(key), ToItem(value))) {
        Log::Error("Could not write preference {0}: the browser's storage refused it", key);
        return false;
    }
    _values[std::string(key)] = std::string(value);
    return true;
}

std::vector<std::pair<std::string, std::string>> KeyValuePreferenceStore::Dump() const {
    // Works on a copy, so listing during a transaction leaves the committed values alone. The
    // map's order gives entries sorted by key.
    auto merged = _values;
    if (_pending)
        for (const auto& [key, value] : *_pending) merged[key] = value;
    return {merged.begin(), merged.end()};
}

bool KeyValuePreferenceStore::BeginTransaction() {
    _pending.emplace();
    return true;
}

bool KeyValuePreferenceStore::CommitTransaction() {
    if (!_pending) return true;
    auto values = std::move(*_pending);
    // The transaction is over from here on whatever the storage answers, so after a failed commit
    // reads return the earlier values again.
    _pending.reset();
    if (values.empty()) return true;
    nlohmann::json journal = nlohmann::json::object();
    // Values go in as ToItem text because JSON strings cannot carry arbitrary bytes;
    // RecoverJournal undoes this with FromItem.
    for (const auto& [key, value] : values) journal[key] = ToItem(value);
    // The journal is the commit: once it is stored the transaction survives a closed tab.
    if (!_storage.SetItem(JournalKey, journal.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
        Log::Error("Could not commit {0} preferences: the browser's storage refused them", values.size());
        return false;
    }
    // Removed even when a value was refused: the caller writes that one again, and a journal left
    // behind would put back older values at the next start.
    const bool applied = Apply(values);
    _storage.RemoveItem(JournalKey);
    return applied;
}

void KeyValuePreferenceStore::RollbackTransaction() { _pending.reset(); }

}  // namespace Vorn::Platform
