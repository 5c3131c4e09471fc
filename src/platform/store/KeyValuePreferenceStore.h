#pragma once

#include "platform/store/IKeyValueStorage.h"
#include "platform/store/IPreferenceStore.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::Platform {

// The preference store over a device's key-value storage (the browser's localStorage), written
// through: each value is its own item "pref:" + key, stored when Set returns. The storage keeps
// text only, so a value that is not well-formed UTF-8, holds a NUL or starts with the mark U+0001
// is stored as the mark and the Base64 of its bytes; every value reads back byte for byte. An
// item so marked whose Base64 is broken reads as absent, with an error line, and stays as it is.
//
// A transaction's writes are held until CommitTransaction, which first stores all of them as one
// item ("pref-journal", a JSON object of key and value) and then applies them one by one and
// removes the journal. A single item is written whole or not at all, so a tab closed during a
// commit leaves either no journal (nothing of the transaction stored) or the whole journal, which
// the next open applies before anything is read. A journal that cannot be read is set aside under
// "pref-journal.damaged", with an error line, and not applied.
class KeyValuePreferenceStore final : public IPreferenceStore {
public:
    static constexpr std::string_view ItemPrefix = "pref:";
    static constexpr std::string_view JournalKey = "pref-journal";
    static constexpr std::string_view DamagedJournalKey = "pref-journal.damaged";
    static constexpr char BytesMark = '\x01';

    // Reads every value into memory (the storage is small and synchronous) after completing a
    // commit that a closed tab left half done. The storage must outlive this store.
    explicit KeyValuePreferenceStore(IKeyValueStorage& storage);

    bool Has(std::string_view key) const override;
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    std::vector<std::pair<std::string, std::string>> Dump() const override;
    bool BeginTransaction() override;
    bool CommitTransaction() override;
    void RollbackTransaction() override;

private:
    void RecoverJournal();
    // A value as the storage's text, and back (none for a marked item whose Base64 is broken).
    static std::string ToItem(std::string_view value);
    static std::optional<std::string> FromItem(std::string_view item);
    // Applies every value of a journal to the storage and the memory copy; false when one was refused.
    bool Apply(const std::map<std::string, std::string, std::less<>>& values);

    IKeyValueStorage& _storage;
    std::map<std::string, std::string, std::less<>> _values;
    std::optional<std::map<std::string, std::string, std::less<>>> _pending;
};

}  // namespace Vorn::Platform
