// The behaviour every preference store shares, run against each of them.
#include "platform/store/IPreferenceStore.h"

#include "platform/store/KeyValuePreferenceStore.h"
#include "platform/store/MemoryKeyValueStorage.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vorn::Platform::IPreferenceStore;
using Entries = std::vector<std::pair<std::string, std::string>>;

// A maker owns a store together with whatever the store rests on, and hands it out by reference.
// The reference is good only as long as the maker lives.
struct MemoryStoreMaker {
    IPreferenceStore& Make() { return store; }
    Vorn::Platform::MemoryPreferenceStore store;
};

struct SqliteStoreMaker {
    IPreferenceStore& Make() {
        auto opened = Vorn::Platform::SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
        // Make returns a reference, so it has nothing to return on failure, and the ASSERT macros
        // need a void function. The exception leaves the fixture's construction instead and fails
        // the test with the reason.
        if (!opened) throw std::runtime_error(opened.ErrorMessage());
        store = std::move(opened).Value();
        return *store;
    }
    // Declared before the store, so it is destroyed after it: the database is closed before its
    // folder goes.
    Vorn::Testing::TempFolder folder;
    std::unique_ptr<Vorn::Platform::SqlitePreferenceStore> store;
};

// The browser's store, over a storage in memory.
struct KeyValueStoreMaker {
    IPreferenceStore& Make() { return store; }
    // Must stay above the store, whose initializer takes it; members are initialized in the order
    // of declaration.
    Vorn::Testing::MemoryKeyValueStorage storage;
    Vorn::Platform::KeyValuePreferenceStore store{storage};
};

// GoogleTest builds a new fixture for each test, so every test starts with a new maker and an
// empty store. The maker has to be declared before the reference, because the reference's
// initializer calls Make on it.
template <typename Maker>
class PreferenceStoreContract : public ::testing::Test {
protected:
    Maker maker;
    IPreferenceStore& store = maker.Make();
};

using Makers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker, KeyValueStoreMaker>;
class MakerNames {
public:
    // The int is the index of the type in the list and is not needed. Whatever is not one of the
    // first two types is called KeyValue, so a further maker needs a branch of its own here.
    template <typename T>
    static std::string GetName(int) {
        if (std::is_same_v<T, MemoryStoreMaker>) return "Memory";
        return std::is_same_v<T, SqliteStoreMaker> ? "Sqlite" : "KeyValue";
    }
};
TYPED_TEST_SUITE(PreferenceStoreContract, Makers, MakerNames);

TYPED_TEST(PreferenceStoreContract, KeyIsAbsentBeforeItsFirstWrite) {
    // The base class depends on the type parameter, so its members are found only through this->.
    EXPECT_FALSE(this->store.Has("coins"));
    EXPECT_EQ(this->store.Get("coins"), std::nullopt);
    EXPECT_TRUE(this->store.Dump().empty());

    // Writing one key must not make another appear.
    ASSERT_TRUE(this->store.Set("energy", R"({"v":8})"));
    EXPECT_FALSE(this->store.Has("coins"));
    EXPECT_EQ(this->store.Get("coins"), std::nullopt);
}

TYPED_TEST(PreferenceStoreContract, ReadsBackWhatWasWrittenAndReplacesIt) {
    ASSERT_TRUE(this->store.Set("coins", R"({"v":150000})"));
    EXPECT_TRUE(this->store.Has("coins"));
    EXPECT_EQ(this->store.Get("coins"), R"({"v":150000})");

    ASSERT_TRUE(this->store.Set("coins", R"({"v":0})"));
    EXPECT_EQ(this->store.Get("coins"), R"({"v":0})");
    // One entry, not two: the second write replaced the first.
    EXPECT_EQ(this->store.Dump(), (Entries{{"coins", R"({"v":0})"}}));
}

TYPED_TEST(PreferenceStoreContract, KeepsEveryValueByteForByte) {
    // An empty value is still a present one. The length 10 is given because a string built from
    // the bare literal would end at the NUL: 3 characters, the NUL and 6 more.
    const std::vector<std::string> values = {
        "",
        R"({"v":{"Left":"money_slot","Middle":"money_slot","Right":"money_slot"}})",
        std::string("nul\0inside", 10),
        "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xB0 'quoted' \"double\" \\ ; DROP TABLE prefs; --",
        std::string(200000, 'x'),
    };
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = "value." + std::to_string(i);
        ASSERT_TRUE(this->store.Set(key, values[i])) << key;
        EXPECT_TRUE(this->store.Has(key)) << key;
        EXPECT_EQ(this->store.Get(key), values[i]) << key;
    }
}

TYPED_TEST(PreferenceStoreContract, KeysAreExactAndDumpedInKeyOrder) {
    // The keys differ by case, by a trailing space or by being the start of another, and are
    // written out of order.
    for (const char* key : {"coins", "Coins", "coins ", "bets.currentModificator", "bets", "AdDataIsFirstAd"}) {
        ASSERT_TRUE(this->store.Set(key, std::string("of ") + key));
    }
    EXPECT_EQ(this->store.Get("Coins"), "of Coins");
    EXPECT_EQ(this->store.Get("coins "), "of coins ");
    EXPECT_FALSE(this->store.Has("coin"));
    // The order is by bytes: capitals come before small letters, and a key comes before a longer
    // one that begins with it.
    EXPECT_EQ(this->store.Dump(), (Entries{{"AdDataIsFirstAd", "of AdDataIsFirstAd"},
                                           {"Coins", "of Coins"},
                                           {"bets", "of bets"},
                                           {"bets.currentModificator", "of bets.currentModificator"},
                                           {"coins", "of coins"},
                                           {"coins ", "of coins "}}));
}

}  // namespace
