/*
 * Checks the write-failure switch of MemoryPreferenceStore: with it on, Set returns false, logs
 * the key and leaves old values as they were, and switching it off makes writes work again.
 */
#include "platform/store/MemoryPreferenceStore.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;
using Vorn::Platform::MemoryPreferenceStore;

TEST(MemoryPreferenceStoreTest, FailedWriteIsLoggedByKeyAndChangesNothing) {
    MemoryPreferenceStore store;
    ASSERT_TRUE(store.Set("coins", R"({"v":1})"));
    store.SetFailWrites(true);
    LogCapture capture;

    EXPECT_FALSE(store.Set("coins", R"({"v":2})"));
    EXPECT_FALSE(store.Set("energy", R"({"v":3})"));

    EXPECT_EQ(capture.Count(LogLevel::Error, "Could not write preference coins: writes are disabled"), 1);
    // The log names the key but must not reveal the value.
    EXPECT_FALSE(capture.Contains(R"({"v":2})"));
    EXPECT_EQ(store.Get("coins"), R"({"v":1})");
    EXPECT_FALSE(store.Has("energy"));

    store.SetFailWrites(false);
    EXPECT_TRUE(store.Set("coins", R"({"v":2})"));
    EXPECT_EQ(store.Get("coins"), R"({"v":2})");
}

}  // namespace
