#pragma once

#include "platform/store/IKeyValueStorage.h"
#include "platform/store/KeyValuePreferenceStore.h"
#include "platform/store/ProtectedPreferenceStore.h"

#include <memory>
#include <string_view>

namespace Vorn::Platform {

// The game's preference store on a device whose storage is a key-value storage (the browser's,
// for this origin): the values in a KeyValuePreferenceStore, the credentials that GameStore
// protects sealed the same way ("sbx1:"), under a key kept in that storage as its own item
// (Base64 of 32 random bytes). A key item that cannot be read is set aside with an error line and
// a new key made; the values sealed under the old one then read as absent, with a warning each.
class KeyValueGameStore {
public:
    static constexpr std::string_view KeyItem = "store.key";
    static constexpr std::string_view DamagedKeyItem = "store.key.damaged";

    // Null (logged) when no key can be had: libsodium does not run, or the storage refuses a new key.
    static std::unique_ptr<KeyValueGameStore> Open(IKeyValueStorage& storage);

    KeyValueGameStore(IKeyValueStorage& storage, std::span<const unsigned char, ProtectedPreferenceStore::KeySize> key);
    KeyValueGameStore(const KeyValueGameStore&) = delete;
    KeyValueGameStore& operator=(const KeyValueGameStore&) = delete;

    IPreferenceStore& Store() { return _protected; }
    const ISealer& Sealer() const { return _protected; }

private:
    KeyValuePreferenceStore _values;
    ProtectedPreferenceStore _protected;
};

}  // namespace Vorn::Platform
