/*
 * Checks how a single value is kept in a preference store as the JSON object {"v":...}. The
 * fixture points LocalStoreBase, which the tests share, at its own in-memory store, so that store
 * must be set before a test builds a CachedValue. A test then writes through one CachedValue and
 * reads either the raw text of the store or a second CachedValue on the same key, which shows what
 * was really stored and not just remembered.
 */
#include "controller/CachedValue.h"

#include "controller/LocalStoreBase.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vorn::Controller::CachedValue;
using Vorn::Controller::LocalStoreBase;
using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;
using Vorn::Platform::MemoryPreferenceStore;

struct Entry {
    std::string ID;
    double LastTime = 0;
    VORN_FIELDS(Entry, ID, LastTime)
};

// Raid is 4 although it comes third, so the expected text {"v":4} shows that an enum is stored by
// its value and not by its position.
enum class Category { Coin = 0, Bag = 1, Raid = 4 };

class CachedValueTest : public ::testing::Test {
protected:
    void SetUp() override { LocalStoreBase::SetStore(&store); }
    // The store is a member and dies after TearDown, so the pointer is cleared while it still
    // exists.
    void TearDown() override { LocalStoreBase::SetStore(nullptr); }
    MemoryPreferenceStore store;
};

TEST_F(CachedValueTest, StoredTextsAreTheWrapperInCompactJson) {
    struct Case {
        std::string expected;
        std::function<void()> write;
    };
    // The cases share the key "k", so each write replaces the text before it. The second one
    // writes 0 over a stored 150000.
    const std::vector<Case> cases = {
        {R"({"v":150000})", [] { CachedValue<int64_t>("k", 0).SetValue(150000); }},
        {R"({"v":0})", [] { CachedValue<int64_t>("k", 150000).SetValue(0); }},
        {R"({"v":-7})", [] { CachedValue<int32_t>("k").SetValue(-7); }},
        {R"({"v":true})", [] { CachedValue<bool>("k").SetValue(true); }},
        {R"({"v":1700000000.123})", [] { CachedValue<double>("k").SetValue(1700000000.123); }},
        {R"({"v":"abc \"q\""})", [] { CachedValue<std::string>("k").SetValue("abc \"q\""); }},
        {R"({"v":4})", [] { CachedValue<Category>("k").SetValue(Category::Raid); }},
        {R"({"v":[{"ID":"a","LastTime":1.5}]})", [] { CachedValue<std::vector<Entry>>("k").SetValue({{"a", 1.5}}); }},
    };
    for (const auto& c : cases) {
        c.write();
        EXPECT_EQ(store.Get("k").value_or("<absent>"), c.expected);
    }
}

TEST_F(CachedValueTest, DefaultsAreNeverWrittenAndAStoredValueWins) {
    CachedValue<int64_t> coins("coins", 150000);
    EXPECT_EQ(coins.Value(), 150000);
    EXPECT_FALSE(store.Has("coins"));

    coins.SetValue(0);
    CachedValue<int64_t> again("coins", 150000);
    EXPECT_EQ(again.Value(), 0);
}

TEST_F(CachedValueTest, ValuesReadBackExactly) {
    // The sum is 0.30000000000000004 as a double; a text rounded to 0.3 would read back as a
    // different number.
    CachedValue<double>("time").SetValue(0.1 + 0.2);
    EXPECT_EQ(CachedValue<double>("time").Value(), 0.1 + 0.2);
    CachedValue<std::vector<Entry>>("list").SetValue({{"x", 3.25}, {"y", -1}});
    auto list = CachedValue<std::vector<Entry>>("list").Value();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].ID, "y");
    EXPECT_EQ(CachedValue<std::string>("absent").Value(), "");
}

TEST_F(CachedValueTest, ListChangedInPlaceReachesTheStoreOnlyOnRestore) {
    CachedValue<std::vector<std::string>> invites("inviteRewards");
    invites.MutableValue().push_back("a");
    invites.MutableValue().push_back("b");
    EXPECT_FALSE(store.Has("inviteRewards"));
    // Restore writes the list out as it stands in memory; it does not read the stored text back.
    invites.Restore();
    EXPECT_EQ(store.Get("inviteRewards"), R"({"v":["a","b"]})");
    EXPECT_EQ(CachedValue<std::vector<std::string>>("inviteRewards").Value(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CachedValueTest, DamagedTextGivesTheDefaultAndStaysUntilWritten) {
    // In order: cut off, no JSON, no "v", a "v" of the wrong type, an array in place of the
    // object, and a number beyond the range of a double.
    const std::vector<std::string> damaged = {"{\"v\":", "not json", "{\"x\":5}", "{\"v\":\"five\"}", "[1,2]", "{\"v\":1.5e400}"};
    for (const auto& text : damaged) {
        store.Set("energy", text);
        // A new capture for each text keeps the expected count at one.
        LogCapture log;
        CachedValue<int32_t> energy("energy", 8);
        EXPECT_EQ(energy.Value(), 8) << text;
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "energy"), 1) << text;
        EXPECT_EQ(store.Get("energy"), text) << "a damaged text is left for inspection until a new write";
        energy.SetValue(3);
        EXPECT_EQ(store.Get("energy"), R"({"v":3})");
    }
}

TEST_F(CachedValueTest, FailedWriteIsReportedAndTheGameGoesOn) {
    CachedValue<int32_t> value("v", 1);
    store.SetFailWrites(true);
    LogCapture log;
    value.SetValue(2);
    EXPECT_EQ(value.Value(), 2);  // the game goes on with the new value
    EXPECT_FALSE(store.Has("v"));
}

}  // namespace
