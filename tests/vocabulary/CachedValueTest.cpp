/*
 * Checks how single values are kept in a preference store as small JSON texts of the form
 * {"v":...}, and what happens when such a text is missing, damaged, out of range or cannot be
 * written. A value gets a key and perhaps a default, and reaches the store through a static
 * pointer that the fixture sets around each test. Creating a second value with the same key shows
 * what a later start of the game would read. Faults in stored text are told by a warning, with the
 * default used in its place.
 */
#include "vocabulary/CachedValue.h"

#include "platform/log/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "vocabulary/LocalStoreBase.h"

#include <gtest/gtest.h>

#include <cstdint>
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
    // Names the fields for the JSON form, where they appear in this order.
    VORN_FIELDS(Entry, ID, LastTime)
};

// The numbers have a gap, so the stored 4 for Raid shows that the enumerator's value is written
// and not its position, which would be 2.
enum class Category { Coin = 0, Bag = 1, Raid = 4 };

class CachedValueTest : public ::testing::Test {
protected:
    // The store pointer is static and shared by all cached values, so it has to be set before a
    // test creates one. TearDown clears it because the store is destroyed with the fixture.
    void SetUp() override { LocalStoreBase::SetStore(&store); }
    void TearDown() override { LocalStoreBase::SetStore(nullptr); }
    MemoryPreferenceStore store;
};

TEST_F(CachedValueTest, StoredTextsAreTheWrapperInCompactJson) {
    struct Case {
        std::string expected;
        std::function<void()> write;
    };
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
    // All cases write to the same key, so most values are created over a text left by another
    // type, and the new write has to replace it.
    for (const auto& c : cases) {
        c.write();
        EXPECT_EQ(store.Get("k").value_or("<absent>"), c.expected);
    }
}

TEST_F(CachedValueTest, DefaultsAreNeverWrittenAndAStoredValueWins) {
    CachedValue<int64_t> coins("coins", 150000);
    EXPECT_EQ(coins.Value(), 150000);
    EXPECT_FALSE(store.Has("coins"));

    // Zero is a real value and not a sign for "unset": the second instance has the default 150000
    // and must still read 0.
    coins.SetValue(0);
    CachedValue<int64_t> again("coins", 150000);
    EXPECT_EQ(again.Value(), 0);
}

TEST_F(CachedValueTest, ValuesReadBackExactly) {
    // The sum is not exactly 0.3 but 0.30000000000000004, so a writer that shortens the digits
    // would fail this comparison.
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
    // Changes made through the reference stay in memory, since nothing tells the store about them.
    // Restore is the call that writes the list out.
    invites.MutableValue().push_back("a");
    invites.MutableValue().push_back("b");
    EXPECT_FALSE(store.Has("inviteRewards"));
    invites.Restore();
    EXPECT_EQ(store.Get("inviteRewards"), R"({"v":["a","b"]})");
    EXPECT_EQ(CachedValue<std::vector<std::string>>("inviteRewards").Value(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CachedValueTest, DamagedTextGivesTheDefaultAndStaysUntilWritten) {
    // In order: cut off, not JSON, without the member v, v of the wrong type, not an object, and a
    // number too large for a double, whose limit is about 1.8e308.
    const std::vector<std::string> damaged = {"{\"v\":", "not json", "{\"x\":5}", "{\"v\":\"five\"}", "[1,2]", "{\"v\":1.5e400}"};
    for (const auto& text : damaged) {
        store.Set("energy", text);
        // A new capture for each text, opened before the value is created, so the count of one
        // warning belongs to this text alone.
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
    // ... and the value is not dropped: it is unsaved, read back as written, and stored by a retry.
    EXPECT_EQ(LocalStoreBase::UnsavedKeys(), std::vector<std::string>{"v"});
    EXPECT_EQ(CachedValue<int32_t>("v", 1).Value(), 2);
    // A retry that fails keeps the value unsaved, which is why the next one, with writes working
    // again, can still store it.
    EXPECT_FALSE(LocalStoreBase::RetryUnsaved());
    store.SetFailWrites(false);
    EXPECT_TRUE(LocalStoreBase::RetryUnsaved());
    EXPECT_EQ(store.Get("v"), R"({"v":2})");
    EXPECT_FALSE(LocalStoreBase::HasUnsaved());
}

// Stored texts that parse but cannot be the value: each is damaged, with the default named.
TEST_F(CachedValueTest, ValuesOfTheWrongTypeOrRangeAreDamaged) {
    struct Case {
        std::string text;
        const char* why;
    };
    // The first two lie one step outside the 32-bit range of -2147483648 to 2147483647. The text
    // with the zero byte is given its length, 7 + 1 + 4 = 12, because a plain C string would end
    // at that byte and leave a sound {"v":3}.
    const Case int32Cases[] = {
        {R"({"v":2147483648})", "beyond 32 bits, would wrap to a negative number"},
        {R"({"v":-2147483649})", "below 32 bits"},
        {R"({"v":1e308})", "a float cast to an integer"},
        {R"({"v":1.5})", "not a whole number"},
        {R"({"v":true})", "a boolean"},
        {R"({"v":"3"})", "a text"},
        {R"({"v":null})", "null"},
        {std::string("{\"v\":3}\0junk", 12), "bytes after the value"},
        {R"({"v":3} {"v":4})", "two values"},
    };
    for (const auto& c : int32Cases) {
        store.Set("energy", c.text);
        LogCapture log;
        CachedValue<int32_t> energy("energy", 8);
        EXPECT_EQ(energy.Value(), 8) << c.why;
        // The whole message is compared, so it must name both the key and the default in use.
        EXPECT_EQ(log.Count(LogLevel::Warning,
                            "Stored value of energy is damaged; its default 8 is used until it is written again"),
                  1)
            << c.why;
    }
    const Case otherCases[] = {
        {R"({"v":1})", "an integer for a boolean"},
        {R"({"v":"true"})", "a text for a boolean"},
    };
    for (const auto& c : otherCases) {
        store.Set("flag", c.text);
        LogCapture log;
        EXPECT_FALSE(CachedValue<bool>("flag", false).Value()) << c.why;
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Stored value of flag is damaged; its default false"), 1);
    }
    // The second ID is a number where a text belongs. The sound first entry is not kept either;
    // the list falls back to its empty default.
    store.Set("list", R"({"v":[{"ID":"a","LastTime":1},{"ID":7,"LastTime":2}]})");
    EXPECT_TRUE(CachedValue<std::vector<Entry>>("list").Value().empty()) << "one bad entry damages the list";
    store.Set("time", R"({"v":12})");
    EXPECT_EQ(CachedValue<double>("time").Value(), 12.0) << "an integer is a sound double";
    // The largest 64-bit integer has no exact double, so a reader that went through floating point
    // would not give this value back.
    store.Set("big", R"({"v":9223372036854775807})");
    EXPECT_EQ(CachedValue<int64_t>("big").Value(), INT64_MAX);
}

TEST_F(CachedValueTest, ClampReadMendsInMemoryOnlyWithAWarning) {
    store.Set("shields", R"({"v":-3})");
    LogCapture log;
    CachedValue<int32_t> shields("shields");
    // True means that the value had to be changed: -3 lies below the range and becomes 0. The
    // stored text keeps -3, and the second call returns false because the value in memory is
    // already within range.
    EXPECT_TRUE(shields.ClampRead(0, 10));
    EXPECT_EQ(shields.Value(), 0);
    EXPECT_EQ(store.Get("shields"), R"({"v":-3})");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Stored value of shields is -3, outside 0 to 10; 0 is used until it is written again"), 1);
    EXPECT_FALSE(shields.ClampRead(0, 10));
}

}  // namespace
