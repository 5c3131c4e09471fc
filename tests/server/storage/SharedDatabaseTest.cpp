// Several storages on one database at once, as several service processes would have them: each
// request's reads and writes must come out as if the requests had run one after another.
#include "server/storage/IStorage.h"
#include "server/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Vorn::Server::Storage {
namespace {

using Testing::TestDatabase;

// The thread count fixes the totals below: 64 inbox messages at 8 per thread, and 32 rate attempts
// at 4 per thread against a limit of 10.
constexpr int Threads = 8;

// Each test starts on its own database with account "u1" and two storages open on it. The
// parameter is the storage kind handed to TestDatabase.
class SharedDatabaseTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        database = std::make_unique<TestDatabase>(GetParam());
        // Two storages opened at the same moment, on a database without a schema yet.
        OpenTogether(2);
        // A failed ASSERT inside OpenTogether leaves only that function, so without this check
        // storages[0] could be read from an empty vector.
        ASSERT_FALSE(HasFatalFailure());
        Commit(*storages[0], [](ITransaction& t) {
            AccountRecord account;
            account.uid = "u1";
            account.secretBox = "box";
            t.InsertAccount(account);
        });
    }

    // Adds to `storages` without clearing it, so a caller that wants a new set clears it first.
    // The results are checked here only after every thread has been joined.
    void OpenTogether(int count) {
        // The vector has its full size before the threads start, so each thread fills its own slot
        // without a lock and nothing moves under it. The optional lets a slot exist before its
        // Open has answered.
        std::vector<std::optional<Platform::Result<std::unique_ptr<IStorage>>>> opened(static_cast<size_t>(count));
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i) threads.emplace_back([&, i] { opened[static_cast<size_t>(i)].emplace(database->Open()); });
        for (auto& thread : threads) thread.join();
        for (auto& storage : opened) {
            ASSERT_TRUE(*storage) << storage->ErrorMessage();
            storages.push_back(std::move(**storage));
        }
    }

    // The ASSERT ends only this helper; a test goes on after a failed commit unless it checks for
    // that itself.
    static void Commit(IStorage& storage, const std::function<void(ITransaction&)>& work) {
        auto status = storage.Transact([&](ITransaction& t) {
            work(t);
            return true;
        });
        ASSERT_TRUE(status) << status.ErrorMessage();
    }

    // Runs `body(thread)` on `Threads` threads that take turns among the storages.
    void OnThreads(const std::function<void(IStorage&, int)>& body) {
        std::vector<std::thread> threads;
        for (int i = 0; i < Threads; ++i) {
            // `i` is captured by value because the loop changes it while threads run. With two
            // storages, thread 5 works on storage 5 % 2 = 1.
            threads.emplace_back([&, i] { body(*storages[static_cast<size_t>(i) % storages.size()], i); });
        }
        for (auto& thread : threads) thread.join();
    }

    // Declared before `storages`, so it is destroyed after them: members go in reverse order, and
    // the storages close before their database goes away.
    std::unique_ptr<TestDatabase> database;
    std::vector<std::unique_ptr<IStorage>> storages;
};

// Service processes that start together on an empty database make its schema once between them.
TEST_P(SharedDatabaseTest, StoragesOpenedTogetherOnAnEmptyDatabaseShareOneSchema) {
    // The storages from SetUp belong to the old database, which the next line destroys, so they
    // must close first.
    storages.clear();
    database = std::make_unique<TestDatabase>(GetParam());
    OpenTogether(6);
    ASSERT_FALSE(HasFatalFailure());
    Commit(*storages[0], [](ITransaction& t) {
        AccountRecord account;
        account.uid = "u2";
        account.secretBox = "box";
        EXPECT_TRUE(t.InsertAccount(account));
    });
    for (size_t i = 0; i < storages.size(); ++i) {
        // The account was committed through storage 0; finding it through every other one shows
        // that all six work on the same tables.
        Commit(*storages[i], [&](ITransaction& t) { EXPECT_TRUE(t.FindAccount("u2").has_value()) << "storage " << i; });
    }
}

// Every thread saves revisions 1..N of one account, half of them through the read-check-write
// of a transaction, half through the one statement of a save (as the service does both). A
// revision may be refused by everyone (a later one got in first) but never accepted twice, and
// what stays stored is the one accepted save of the last revision.
TEST_P(SharedDatabaseTest, ConcurrentSavesNeverAcceptARevisionTwice) {
    constexpr int Revisions = 6;
    Commit(*storages[0], [](ITransaction& t) { t.InsertSession({"h1", "u1", 1, 1}); });
    std::mutex mutex;
    std::map<int64_t, std::vector<std::string>> accepted;
    std::atomic<int> failures{0};
    OnThreads([&](IStorage& storage, int thread) {
        for (int64_t revision = 1; revision <= Revisions; ++revision) {
            const std::string document = "{\"Revision\":" + std::to_string(revision) + ",\"by\":" + std::to_string(thread) + "}";
            bool saved = false;
            Platform::Status status;
            if (thread % 2 == 0) {
                status = storage.TransactStatement(
                    [&](ITransaction& t) { saved = t.SetDocumentsOfSession("h1", 0, document, "{}", revision); });
            } else {
                status = storage.Transact([&](ITransaction& t) {
                    saved = false;
                    auto account = t.FindAccount("u1");
                    if (!account || revision <= account->revision) return false;
                    t.SetDocuments("u1", document, "{}", revision);
                    saved = true;
                    return true;
                });
            }
            if (!status) ++failures;
            if (status && saved) {
                std::lock_guard lock(mutex);
                accepted[revision].push_back(document);
            }
        }
    });
    EXPECT_EQ(failures, 0);
    for (const auto& [revision, documents] : accepted) EXPECT_EQ(documents.size(), 1u) << "revision " << revision;
    ASSERT_EQ(accepted[Revisions].size(), 1u);
    Commit(*storages[1], [&](ITransaction& t) {
        auto account = t.FindAccount("u1");
        ASSERT_TRUE(account.has_value());
        EXPECT_EQ(account->revision, Revisions);
        EXPECT_EQ(account->privateData, accepted[Revisions][0]);
    });
}

// The 64 messages all go to "u1", so the senders compete for one number sequence. The sorted
// result must be exactly 1 to 64: a repeated number or a gap breaks the comparison.
TEST_P(SharedDatabaseTest, ConcurrentSendersTakeEachInboxNumberOnce) {
    constexpr int PerThread = 8;
    std::mutex mutex;
    std::vector<int32_t> numbers;
    std::atomic<int> failures{0};
    OnThreads([&](IStorage& storage, int thread) {
        for (int i = 0; i < PerThread; ++i) {
            int32_t seqId = 0;
            auto status = storage.Transact([&](ITransaction& t) {
                seqId = t.AppendInbox("u1", "{\"from\":" + std::to_string(thread) + "}", "fb" + std::to_string(thread), i);
                return true;
            });
            if (!status) {
                ++failures;
                continue;
            }
            std::lock_guard lock(mutex);
            numbers.push_back(seqId);
        }
    });
    EXPECT_EQ(failures, 0);
    // Threads record their numbers after the commit, in whatever order they reach the lock, so the
    // list must be sorted before it is compared.
    std::sort(numbers.begin(), numbers.end());
    std::vector<int32_t> expected(Threads * PerThread);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(numbers, expected);
    Commit(*storages[0], [&](ITransaction& t) { EXPECT_EQ(t.CountInbox("u1"), Threads * PerThread); });
}

// All threads draw on one key with times 1000 to 1003, far inside the 60,000 window, so no event
// expires during the test. Of 32 attempts exactly 10 must be granted: more would mean two storages
// both counted before either wrote, fewer that a place was lost.
TEST_P(SharedDatabaseTest, RateLimitHoldsAcrossStorages) {
    constexpr int64_t Limit = 10;
    std::atomic<int> taken{0};
    std::atomic<int> failures{0};
    OnThreads([&](IStorage& storage, int) {
        for (int i = 0; i < 4; ++i) {
            bool granted = false;
            auto status = storage.Transact([&](ITransaction& t) {
                granted = t.TakeRate("register:127.0.0.1", 1000 + i, 60'000, Limit);
                return true;
            });
            if (!status) ++failures;
            if (status && granted) ++taken;
        }
    });
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(taken, Limit);
}

// The parameter itself becomes the suffix of the test name, so a kind may hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Storages, SharedDatabaseTest, ::testing::ValuesIn(Testing::TestStorageKinds()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace Vorn::Server::Storage
