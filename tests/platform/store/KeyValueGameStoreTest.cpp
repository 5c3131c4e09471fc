/*
 * Checks that the game store over a key-value storage seals credentials under a key it keeps in
 * that same storage, and leaves other preferences readable. The tests write through the store,
 * look at the raw items underneath, then open a second store on the same storage, as a new page
 * load would. They also cover a key that has been damaged and a storage that will not take the
 * key.
 */
#include "platform/store/KeyValueGameStore.h"

#include "platform/log/Log.h"
#include "platform/store/MemoryKeyValueStorage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vorn::Platform::KeyValueGameStore;
using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;
using Vorn::Testing::MemoryKeyValueStorage;

constexpr const char* Secret = "0123456789abcdef-the-account-secret";

TEST(KeyValueGameStoreTest, CredentialsAreSealedUnderAKeyKeptInTheStorage) {
    MemoryKeyValueStorage storage;
    {
        auto store = KeyValueGameStore::Open(storage);
        ASSERT_TRUE(store);
        for (const char* key : {"login.secret", "fbtoken", "facebookSdk.accessToken"})
            ASSERT_TRUE(store->Store().Set(key, Secret));
        // An ordinary preference for contrast: it is expected in the storage exactly as written.
        ASSERT_TRUE(store->Store().Set("coins", R"({"v":1})"));
    }
    for (const char* key : {"pref:login.secret", "pref:fbtoken", "pref:facebookSdk.accessToken"}) {
        const auto stored = storage.GetItem(key);
        ASSERT_TRUE(stored) << key;
        EXPECT_TRUE(stored->starts_with("sbx1:")) << key;
        EXPECT_EQ(stored->find(Secret), std::string::npos) << key;
    }
    EXPECT_EQ(storage.GetItem("pref:coins"), R"({"v":1})");
    const auto key = storage.GetItem(KeyValueGameStore::KeyItem);
    ASSERT_TRUE(key);
    // Base64 turns each 3 bytes into 4 characters and pads the last group: 32 bytes make 11
    // groups, 44 characters.
    EXPECT_EQ(key->size(), 44u) << "Base64 of 32 bytes";

    // The next page load opens them with the same key.
    auto reopened = KeyValueGameStore::Open(storage);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Store().Get("login.secret"), Secret);
    // Opening must reuse the key it finds. A new one would leave everything sealed earlier
    // unreadable.
    EXPECT_EQ(storage.GetItem(KeyValueGameStore::KeyItem), key);
}

TEST(KeyValueGameStoreTest, ADamagedKeyIsSetAsideAndTheCredentialsSealedUnderItReadAsAbsent) {
    // The damage takes different forms: characters outside the alphabet, valid Base64 that is too
    // short ("AAAA" is 3 bytes, not 32), and the right length of 44 with nothing but padding.
    for (const std::string& damage : {std::string("not base64!"), std::string("AAAA"), std::string(), std::string(44, '=')}) {
        SCOPED_TRACE(damage);
        MemoryKeyValueStorage storage;
        // The store is a temporary that is gone at the end of this statement; the key and the
        // sealed value stay in the storage for the next Open.
        ASSERT_TRUE(KeyValueGameStore::Open(storage)->Store().Set("login.secret", Secret));
        storage.items["pref:coins"] = R"({"v":1})";
        storage.items[std::string(KeyValueGameStore::KeyItem)] = damage;

        LogCapture capture;
        auto store = KeyValueGameStore::Open(storage);
        ASSERT_TRUE(store);
        // The damaged key is kept under another name, so making a new key does not destroy it.
        EXPECT_EQ(storage.GetItem(KeyValueGameStore::DamagedKeyItem), damage);
        EXPECT_NE(storage.GetItem(KeyValueGameStore::KeyItem), damage);
        // The value was sealed under the lost key, so it reads as absent and does not fail the
        // store. Unsealed preferences are unaffected.
        EXPECT_EQ(store->Store().Get("login.secret"), std::nullopt);
        EXPECT_EQ(store->Store().Get("coins"), R"({"v":1})");
        EXPECT_EQ(capture.CountContaining(LogLevel::Error, "store's key cannot be read"), 1);
        EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "cannot be read any more"), 1);
    }
}

TEST(KeyValueGameStoreTest, AStorageThatRefusesTheKeyOpensNoStore) {
    MemoryKeyValueStorage storage;
    // Only the key's item is refused. Without a stored key, values sealed now could not be opened
    // on the next load, so Open gives no store at all.
    storage.refuse = [](std::string_view key) { return key == KeyValueGameStore::KeyItem; };
    LogCapture capture;
    EXPECT_FALSE(KeyValueGameStore::Open(storage));
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "refused the store's key"), 1);
}

}  // namespace
