/*
 * Tests the preference store that keeps its values as text items in a key-value storage, with
 * attention to what is left there when a write or a commit does not finish. Outside a transaction
 * a Set goes straight to the storage. Inside one, values are held back until the commit, which
 * stores them all in one journal item, applies them one by one and removes the journal. Opening a
 * store completes a journal it finds, so several tests plant raw items first and then construct
 * the store.
 */
#include "platform/store/KeyValuePreferenceStore.h"

#include "platform/log/Log.h"
#include "platform/store/MemoryKeyValueStorage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vorn::Platform::KeyValuePreferenceStore;
using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;
using Vorn::Testing::MemoryKeyValueStorage;

constexpr std::string_view Journal = KeyValuePreferenceStore::JournalKey;

TEST(KeyValuePreferenceStoreTest, WritesThroughAndReadsBackAfterAReopen) {
    MemoryKeyValueStorage storage;
    {
        KeyValuePreferenceStore store(storage);
        ASSERT_TRUE(store.Set("coins", R"({"v":170000})"));
        // On the storage at once, under the store's own prefix: a closed tab loses nothing.
        EXPECT_EQ(storage.GetItem("pref:coins"), R"({"v":170000})");
    }
    // An item without the store's prefix belongs to someone else on the same storage and must not
    // show up as a preference.
    storage.items["someone.else"] = "not ours";
    KeyValuePreferenceStore reopened(storage);
    EXPECT_EQ(reopened.Get("coins"), R"({"v":170000})");
    EXPECT_FALSE(reopened.Has("someone.else"));
    EXPECT_EQ(reopened.Dump().size(), 1u);
}

TEST(KeyValuePreferenceStoreTest, ValuesThatAreNotTextAreKeptByteForByte) {
    // The storage takes only well-formed UTF-8 without NUL, so other values are stored encoded
    // behind a \x01 mark. "\xC0\x80" is an overlong form of NUL and not valid UTF-8. Text that
    // itself begins with \x01 has to be encoded too, or reading it back would take it for an
    // encoded value.
    const std::string values[] = {
        std::string("nul\0inside", 10), "\xFF\xFE broken UTF-8", "\xC0\x80", std::string("\x01starts with the mark"),
        std::string(1, '\x01'), "", "plain", "\xC3\xA9t\xC3\xA9",
    };
    MemoryKeyValueStorage storage;
    {
        KeyValuePreferenceStore store(storage);
        for (size_t i = 0; i < std::size(values); ++i) ASSERT_TRUE(store.Set("v" + std::to_string(i), values[i]));
        // ... and through a transaction's journal.
        ASSERT_TRUE(store.BeginTransaction());
        // The journal is JSON, whose strings hold only Unicode text, so raw bytes have to be
        // encoded before they go into it as well.
        for (size_t i = 0; i < std::size(values); ++i) ASSERT_TRUE(store.Set("t" + std::to_string(i), values[i]));
        ASSERT_TRUE(store.CommitTransaction());
    }
    // The storage counts each item it refuses for not being text, so a value sent raw would show
    // here.
    EXPECT_EQ(storage.notText, 0) << "nothing but text reached the storage";
    EXPECT_EQ(storage.GetItem("pref:v6"), "plain") << "text is stored as it is";
    KeyValuePreferenceStore reopened(storage);
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(reopened.Get("v" + std::to_string(i)), values[i]) << i;
        EXPECT_EQ(reopened.Get("t" + std::to_string(i)), values[i]) << i;
    }
}

TEST(KeyValuePreferenceStoreTest, AMarkedItemWithBrokenBytesReadsAsAbsentAndStays) {
    MemoryKeyValueStorage storage;
    // The mark says that encoded bytes follow, but these do not decode.
    storage.items["pref:coins"] = "\x01not base64!";
    storage.items["pref:energy"] = "8";
    LogCapture capture;
    KeyValuePreferenceStore store(storage);
    EXPECT_FALSE(store.Has("coins"));
    EXPECT_EQ(store.Get("energy"), "8");
    // Reading does not remove the damaged item; only the store's view treats it as absent.
    EXPECT_EQ(storage.GetItem("pref:coins"), "\x01not base64!");
    EXPECT_EQ(capture.Count(LogLevel::Error, "Preference coins cannot be read (its stored bytes are damaged); it is treated as absent"), 1);
}

TEST(KeyValuePreferenceStoreTest, ATransactionLandsWholeAtItsCommit) {
    MemoryKeyValueStorage storage;
    KeyValuePreferenceStore store(storage);
    ASSERT_TRUE(store.Set("coins", "1"));
    ASSERT_TRUE(store.BeginTransaction());
    ASSERT_TRUE(store.Set("coins", "2"));
    ASSERT_TRUE(store.Set("energy", "7"));
    // The store reads its own writes; the storage holds none of them yet.
    EXPECT_EQ(store.Get("energy"), "7");
    // Until the commit the storage still has the old value, so a tab closed now would lose the
    // whole transaction and not half of it.
    EXPECT_EQ(storage.GetItem("pref:coins"), "1");
    EXPECT_FALSE(storage.GetItem("pref:energy"));

    ASSERT_TRUE(store.CommitTransaction());
    EXPECT_EQ(storage.GetItem("pref:coins"), "2");
    EXPECT_EQ(storage.GetItem("pref:energy"), "7");
    EXPECT_FALSE(storage.GetItem(Journal)) << "the journal goes once its values are applied";

    ASSERT_TRUE(store.BeginTransaction());
    ASSERT_TRUE(store.Set("coins", "3"));
    // The value 3 was only ever held in the store, so dropping it is enough and the storage needs
    // no repair.
    store.RollbackTransaction();
    EXPECT_EQ(store.Get("coins"), "2");
    EXPECT_EQ(storage.GetItem("pref:coins"), "2");
}

TEST(KeyValuePreferenceStoreTest, ACommitCutShortByAClosedTabIsCompletedAtTheNextOpen) {
    // The journal was stored, the tab closed before all of its values were applied.
    MemoryKeyValueStorage storage;
    storage.items["pref:coins"] = "1";
    // The journal maps each key, without the "pref:" prefix, to its new value. It holds the
    // complete set, so it can be applied again from the start whichever values had already landed:
    // coins goes from 1 to 2, and energy is added.
    storage.items[std::string(Journal)] = R"({"coins":"2","energy":"7"})";
    LogCapture capture;
    KeyValuePreferenceStore store(storage);
    EXPECT_EQ(store.Get("coins"), "2");
    EXPECT_EQ(store.Get("energy"), "7");
    EXPECT_EQ(storage.GetItem("pref:energy"), "7");
    EXPECT_FALSE(storage.GetItem(Journal));
    EXPECT_EQ(capture.CountContaining(LogLevel::Info, "not finished (2 values)"), 1);
}

TEST(KeyValuePreferenceStoreTest, ADamagedJournalIsSetAsideAndNotApplied) {
    // These are JSON cut short, an array in place of an object, a number where a text value is
    // wanted, and a null. A journal is applied only if all of it can be read, since half of one
    // would break the transaction's promise.
    for (const std::string_view journal : {"{\"coins\":", "[\"coins\",\"2\"]", R"({"coins":2})", "", "null"}) {
        SCOPED_TRACE(journal);
        MemoryKeyValueStorage storage;
        storage.items["pref:coins"] = "1";
        storage.items[std::string(Journal)] = std::string(journal);
        LogCapture capture;
        KeyValuePreferenceStore store(storage);
        EXPECT_EQ(store.Get("coins"), "1");
        // Moved to another key, so that the next open does not meet it again and its content is
        // still there to look at.
        EXPECT_FALSE(storage.GetItem(Journal));
        EXPECT_EQ(storage.GetItem(KeyValuePreferenceStore::DamagedJournalKey), journal);
        EXPECT_EQ(capture.CountContaining(LogLevel::Error, "unfinished transaction cannot be read"), 1);
    }
}

TEST(KeyValuePreferenceStoreTest, AFullStorageFailsTheWriteAndKeepsWhatWasThere) {
    MemoryKeyValueStorage storage;
    KeyValuePreferenceStore store(storage);
    ASSERT_TRUE(store.Set("coins", "1"));
    // Every item is refused, the journal included, so the commit below fails before any value is
    // applied.
    storage.refuse = [](std::string_view) { return true; };
    LogCapture capture;

    EXPECT_FALSE(store.Set("coins", "2"));
    EXPECT_EQ(store.Get("coins"), "1");

    ASSERT_TRUE(store.BeginTransaction());
    // Succeeds although the storage is full: inside a transaction the value is only held. The
    // refusal shows at the commit, so the result of CommitTransaction must be checked.
    ASSERT_TRUE(store.Set("coins", "3"));
    ASSERT_TRUE(store.Set("energy", "7"));
    EXPECT_FALSE(store.CommitTransaction());
    // After the failed commit the store reads what the storage holds: the old coins, and no
    // energy, which was never stored.
    EXPECT_EQ(store.Get("coins"), "1");
    EXPECT_FALSE(store.Has("energy"));
    EXPECT_EQ(storage.GetItem("pref:coins"), "1");
    EXPECT_EQ(capture.Count(LogLevel::Error, "Could not write preference coins: the browser's storage refused it"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Could not commit 2 preferences: the browser's storage refused them"), 1);
}

TEST(KeyValuePreferenceStoreTest, AValueRefusedDuringACommitLeavesNoJournalToPutBackLater) {
    MemoryKeyValueStorage storage;
    KeyValuePreferenceStore store(storage);
    ASSERT_TRUE(store.Set("energy", "8"));
    // Only this one item is refused. The journal and coins are accepted, so the commit fails
    // partway through.
    storage.refuse = [](std::string_view key) { return key == "pref:energy"; };
    LogCapture capture;
    ASSERT_TRUE(store.BeginTransaction());
    ASSERT_TRUE(store.Set("coins", "2"));
    ASSERT_TRUE(store.Set("energy", "7"));
    EXPECT_FALSE(store.CommitTransaction());
    // A failed commit can leave some of its values in place: coins is the new 2 while energy stays
    // at the old 8. The store reports what really is in the storage.
    EXPECT_EQ(store.Get("coins"), "2");
    EXPECT_EQ(store.Get("energy"), "8");
    // The caller writes the refused value again; an old journal would undo that at the next start.
    EXPECT_FALSE(storage.GetItem(Journal));
    storage.refuse = nullptr;
    ASSERT_TRUE(store.Set("energy", "6"));
    KeyValuePreferenceStore reopened(storage);
    // With the journal left behind, this open would apply it and read 7.
    EXPECT_EQ(reopened.Get("energy"), "6");
}

}  // namespace
