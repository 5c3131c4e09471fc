#pragma once

#include "platform/json/Record.h"
#include "platform/json/StoredValue.h"
#include "platform/log/Log.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::Platform {
class IPreferenceStore;
}

namespace Vorn::Controller {

// The game's access to the device's preference store: JSON texts under text keys. The store is
// set once when the application starts (tests set their own); every read and write goes through
// here, on the main thread. A thread that runs games of its own (the economy simulator's workers)
// holds a ThreadStore for as long as it does, and gets a store setting of its own.
//
// A write the store refuses (a full disk, a failing device) is not dropped: its text is kept as
// unsaved, reads see it, and RetryUnsaved() writes every unsaved text again, so the game that
// plays on with the new value in memory does not lose it. HasUnsaved() lets a caller that must
// not report success (the automation tool) see that something is not durable yet.
// What LocalStoreBase keeps of the store in use (defined with it).
struct LocalStoreState;

class LocalStoreBase {
public:
    // Makes every write of one rule step one transaction of the store: after a crash either all of
    // them are there or none. Scopes nest; the outermost one commits when it ends, before the step
    // returns (nothing waits for a later frame). When the store fails to begin, to write or to
    // commit, the step's writes are rolled back as a whole and kept as unsaved, to be written again
    // together by RetryUnsaved().
    //
    //     void CharacterUpgrade::UpgradeOrHeal(int32_t index) {
    //         LocalStoreBase::Transaction step;
    //         ... _coins.Pay(price); _characters.SetState(index, next); ...
    //     }
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    // While it lives, the calling thread has a store setting of its own (no store at first), and
    // the one it had comes back when it ends. Scopes on one thread end in reverse order.
    class ThreadStore {
    public:
        ThreadStore();
        ~ThreadStore();
        ThreadStore(const ThreadStore&) = delete;
        ThreadStore& operator=(const ThreadStore&) = delete;

    private:
        LocalStoreState* _previous;
        std::unique_ptr<LocalStoreState> _own;
    };

    // Sets the store (null: none) and forgets the unsaved writes of the one before.
    static void SetStore(Platform::IPreferenceStore* store);
    static Platform::IPreferenceStore* Store();

    // Stores the compact JSON text of value under key, replacing any previous value. Returns false
    // when the store could not write it (the store logs why); the text is then kept as unsaved.
    template <typename T>
    static bool Put(std::string_view key, const T& value) {
        return PutText(key, Json::Dump(value));
    }

    // The stored value, or T's default when the key is absent or its text is damaged.
    template <typename T>
    static T Get(std::string_view key) {
        return Get<T>(key, T{});
    }

    // The stored value, or defaultValue when the key is absent or its text is damaged. A damaged
    // text is reported and left in the store as it is.
    template <typename T>
    static T Get(std::string_view key, T defaultValue) {
        auto stored = TryGet<T>(key, defaultValue);
        return stored ? std::move(*stored) : std::move(defaultValue);
    }

    // The stored value; nullopt when the key is absent or its text is damaged: not exactly one
    // JSON value of T's type and range (see Json::ReadStored). Damage is reported with the key and
    // the default that applies instead.
    template <typename T>
    static std::optional<T> TryGet(std::string_view key, const T& fallback) {
        auto text = GetText(key);
        if (!text) return std::nullopt;
        T value{};
        if (Json::ReadStored(Json::ParseStoredText(*text), value)) return value;
        ReportDamaged(key, Json::Dump(fallback));
        return std::nullopt;
    }

    // As TryGet, for a text of the form {"v":<value>}: an object whose member "v" holds the value.
    template <typename T>
    static std::optional<T> TryGetWrapped(std::string_view key, const T& fallback) {
        auto text = GetText(key);
        if (!text) return std::nullopt;
        const auto json = Json::ParseStoredText(*text);
        T value{};
        if (json.is_object()) {
            auto it = json.find("v");
            if (it != json.end() && Json::ReadStored(*it, value)) return value;
        }
        ReportDamaged(key, Json::Dump(fallback));
        return std::nullopt;
    }

    static bool Has(std::string_view key);

    // The text under key: an unsaved one first, then the store's.
    static std::optional<std::string> GetText(std::string_view key);
    static bool PutText(std::string_view key, std::string_view text);

    // Writes every unsaved text again, all in one transaction. True when nothing is unsaved after it.
    static bool RetryUnsaved();
    static bool HasUnsaved();
    // The keys whose latest text is not in the store yet, in key order.
    static std::vector<std::string> UnsavedKeys();

    // Logs that the stored text of key is damaged and that shownDefault (a JSON text) applies.
    static void ReportDamaged(std::string_view key, std::string_view shownDefault);
};

}  // namespace Vorn::Controller
