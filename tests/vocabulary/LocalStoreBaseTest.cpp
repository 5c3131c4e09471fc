/*
 * Exercises the grouping of key-value writes into steps against a real SQLite file: nested scopes
 * share one commit, a failed write undoes the whole step, and its values stay readable until a
 * retry stores them. The fixture puts a wrapper that can refuse writes between the static
 * LocalStoreBase calls and the database. Tests write through the former and look at the latter
 * directly with Dump, so a value that is merely kept for later cannot pass for a stored one.
 */
#include "vocabulary/LocalStoreBase.h"

#include "platform/log/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Vorn::Controller::LocalStoreBase;
using Vorn::Platform::IPreferenceStore;
using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;
using Vorn::Platform::SqlitePreferenceStore;
using Entries = std::vector<std::pair<std::string, std::string>>;

// A real database whose value writes can be made to fail from a chosen one on; counts commits.
class FlakyStore final : public IPreferenceStore {
public:
    explicit FlakyStore(IPreferenceStore& inner) : _inner(inner) {}
    void FailFromWrite(int n) { _failFrom = n; }
    int Commits() const { return _commits; }

    bool Has(std::string_view key) const override { return _inner.Has(key); }
    std::optional<std::string> Get(std::string_view key) const override { return _inner.Get(key); }
    bool Set(std::string_view key, std::string_view value) override {
        // Writes are counted only while a positive limit is set, because && stops at the first
        // test, and the count is never reset. With FailFromWrite(2) one write passes and every
        // later one fails; 0 lets all writes through again.
        if (_failFrom > 0 && ++_writes >= _failFrom) return false;
        return _inner.Set(key, value);
    }
    Entries Dump() const override { return _inner.Dump(); }
    bool BeginTransaction() override { return _inner.BeginTransaction(); }
    bool CommitTransaction() override {
        // Counted before the inner call, so this is the number of commits attempted, whatever
        // their outcome.
        ++_commits;
        return _inner.CommitTransaction();
    }
    void RollbackTransaction() override { _inner.RollbackTransaction(); }

private:
    IPreferenceStore& _inner;
    int _failFrom = 0;
    int _writes = 0;
    int _commits = 0;
};

class LocalStoreBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = SqlitePreferenceStore::Open(folder / "prefs.sqlite3");
        ASSERT_TRUE(opened);
        database = std::move(opened).Value();
        store = std::make_unique<FlakyStore>(*database);
        LocalStoreBase::SetStore(store.get());
    }
    // The members outlive TearDown, so the raw pointer is withdrawn while the wrapper still
    // exists.
    void TearDown() override { LocalStoreBase::SetStore(nullptr); }

    // Declaration order matters: destruction runs backwards, so the wrapper goes before the
    // database it refers to, and the database before the folder holding its file.
    Vorn::Testing::TempFolder folder;
    std::unique_ptr<SqlitePreferenceStore> database;
    std::unique_ptr<FlakyStore> store;
};

TEST_F(LocalStoreBaseTest, NestedScopesCommitOnceWhenTheOutermostEnds) {
    {
        LocalStoreBase::Transaction step;
        LocalStoreBase::PutText("a", "1");
        {
            LocalStoreBase::Transaction inner;
            LocalStoreBase::PutText("b", "2");
        }
        // The inner scope has already ended here; a commit at this point would split the step in
        // two.
        EXPECT_EQ(store->Commits(), 0);
    }
    EXPECT_EQ(store->Commits(), 1);
    EXPECT_EQ(database->Dump(), (Entries{{"a", "1"}, {"b", "2"}}));
}

TEST_F(LocalStoreBaseTest, AFailureInsideAStepRollsItAllBackAndKeepsItForTheRetry) {
    // Written outside any scope and before the limit is set, so it is the value the rollback must
    // bring back.
    LocalStoreBase::PutText("a", "old");
    store->FailFromWrite(2);
    LogCapture log;
    {
        LocalStoreBase::Transaction step;
        EXPECT_TRUE(LocalStoreBase::PutText("a", "new"));
        EXPECT_FALSE(LocalStoreBase::PutText("b", "new"));
        EXPECT_FALSE(LocalStoreBase::PutText("c", "new")) << "nothing more is written after a failure";
    }
    EXPECT_EQ(database->Dump(), (Entries{{"a", "old"}})) << "none of the step reached the database";
    EXPECT_EQ(LocalStoreBase::UnsavedKeys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(LocalStoreBase::GetText("a"), "new") << "reads see what the game wrote";
    EXPECT_TRUE(LocalStoreBase::Has("c"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not store 3 values of one step; they are kept and written again later"), 1);

    // The count carries on from the step and is already past the limit of 2, so the first write of
    // the retry fails too.
    EXPECT_FALSE(LocalStoreBase::RetryUnsaved());
    EXPECT_EQ(database->Dump(), (Entries{{"a", "old"}})) << "a failed retry is rolled back as well";
    store->FailFromWrite(0);
    EXPECT_TRUE(LocalStoreBase::RetryUnsaved());
    EXPECT_EQ(database->Dump(), (Entries{{"a", "new"}, {"b", "new"}, {"c", "new"}}));
    EXPECT_FALSE(LocalStoreBase::HasUnsaved());
}

// The bookkeeping of a step is reused by the next one: a failing step keeps its own writes only,
// not those of a longer step before it.
TEST_F(LocalStoreBaseTest, AFailingStepAfterALongerOneKeepsOnlyItsOwnWrites) {
    {
        LocalStoreBase::Transaction step;
        for (const char* key : {"coins", "coinsLastChangeAmount", "energy"}) LocalStoreBase::PutText(key, "1");
    }
    EXPECT_EQ(store->Commits(), 1);
    // The three earlier writes went uncounted, so the very next write is number 1 and fails.
    store->FailFromWrite(1);
    LogCapture log;
    {
        LocalStoreBase::Transaction step;
        EXPECT_FALSE(LocalStoreBase::PutText("payline.lastCombination", "2"));
    }
    EXPECT_EQ(LocalStoreBase::UnsavedKeys(), (std::vector<std::string>{"payline.lastCombination"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not store 1 values of one step; they are kept and written again later"), 1);
    store->FailFromWrite(0);
    EXPECT_TRUE(LocalStoreBase::RetryUnsaved());
    EXPECT_EQ(database->Dump(), (Entries{{"coins", "1"}, {"coinsLastChangeAmount", "1"}, {"energy", "1"},
                                         {"payline.lastCombination", "2"}}));
}

}  // namespace
