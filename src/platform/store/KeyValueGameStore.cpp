/*
 * Obtains the key that protected values are sealed with, then stacks two stores over the one
 * storage. Open takes the stored key or makes one, and hands it to the constructor, which puts the
 * sealing store on top of the plain one. Calls through Store() therefore pass the sealing layer
 * first and reach the storage as text that is already sealed.
 */
#include "platform/store/KeyValueGameStore.h"

#include "platform/log/Log.h"
#include "platform/services/Base64.h"
#include "platform/store/GameStoreKeys.h"
#include "platform/store/Sodium.h"

#include <array>

namespace Vorn::Platform {

std::unique_ptr<KeyValueGameStore> KeyValueGameStore::Open(IKeyValueStorage& storage) {
    if (!Sodium::Init()) return nullptr;
    std::array<unsigned char, ProtectedPreferenceStore::KeySize> key{};
    bool haveKey = false;
    if (auto stored = storage.GetItem(KeyItem)) {
        auto bytes = Services::Base64Decode(*stored);
        // The length counts as well as the encoding: text that decodes to 31 bytes is as
        // unreadable as broken Base64, and the copy below needs exactly the array's size.
        if (bytes && bytes->size() == key.size()) {
            std::copy(bytes->begin(), bytes->end(), key.begin());
            haveKey = true;
        } else {
            Log::Error("The store's key cannot be read; it is set aside as {0} and a new one made", DamagedKeyItem);
            storage.SetItem(DamagedKeyItem, *stored);
        }
        if (bytes) Sodium::MemZero(bytes->data(), bytes->size());
    }
    if (!haveKey) {
        Sodium::RandomBytes(key.data(), key.size());
        auto text = Services::Base64Encode({reinterpret_cast<const char*>(key.data()), key.size()});
        // The key has to be in the storage before anything is sealed under it, since a key held
        // only in memory would leave values that the next start cannot open.
        const bool stored = storage.SetItem(KeyItem, text);
        Sodium::MemZero(text.data(), text.size());
        if (!stored) {
            Log::Error("The browser's storage refused the store's key; nothing can be kept");
            Sodium::MemZero(key.data(), key.size());
            return nullptr;
        }
        // Values sealed under a key that is gone cannot be opened any more: say so once.
        for (const auto protectedKey : GameStoreKeys::Protected)
            if (storage.GetItem(std::string(KeyValuePreferenceStore::ItemPrefix) + std::string(protectedKey))) {
                Log::Warning("A new store key was made beside protected values; they cannot be read any more");
                break;
            }
    }
    auto store = std::make_unique<KeyValueGameStore>(storage, key);
    // The sealing store holds its own copy by now.
    Sodium::MemZero(key.data(), key.size());
    return store;
}

KeyValueGameStore::KeyValueGameStore(IKeyValueStorage& storage,
                                     std::span<const unsigned char, ProtectedPreferenceStore::KeySize> key)
    : _values(storage),
      _protected(_values, {GameStoreKeys::Protected.begin(), GameStoreKeys::Protected.end()}, key) {}

}  // namespace Vorn::Platform
