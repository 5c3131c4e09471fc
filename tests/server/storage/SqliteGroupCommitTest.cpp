// SQLite's group commit: requests that arrive together share one transaction and one sync, and
// each one's work stands or falls on its own.
#include "platform/store/TempFolder.h"
#include "server/storage/SqliteStorage.h"
#include "server/storage/StorageError.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Vorn::Server::Storage {
namespace {

AccountRecord Account(const std::string& uid) {
    AccountRecord account;
    account.uid = uid;
    account.secretBox = "box";
    return account;
}

// What the storage reports for the metrics: the size of every group it committed.
class GroupSizes final : public IStorageObserver {
public:
    void Committed(std::chrono::microseconds took, int groupSize) override {
        std::lock_guard lock(_mutex);
        EXPECT_GE(took.count(), 0);
        _sizes.push_back(groupSize);
    }
    void WaitedForConnection(std::chrono::microseconds) override { ADD_FAILURE() << "SQLite has no pool"; }
    std::vector<int> Sizes() const {
        std::lock_guard lock(_mutex);
        return _sizes;
    }

private:
    mutable std::mutex _mutex;
    std::vector<int> _sizes;
};

class SqliteGroupCommitTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = SqliteStorage::Open(folder.Path() / "group.sqlite", &observer);
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        storage = std::move(opened.Value());
    }
    bool Has(const std::string& uid) {
        bool found = false;
        storage->Transact([&](ITransaction& t) {
            found = t.FindAccount(uid).has_value();
            return false;
        });
        return found;
    }

    GroupSizes observer;
    Testing::TempFolder folder;
    std::unique_ptr<SqliteStorage> storage;
};

// One group holds a request of every ending: the others' work is kept whatever one of them does.
TEST_F(SqliteGroupCommitTest, ARequestThatFailsInAGroupUndoesOnlyItsOwnWork) {
    enum class Ending { Commits, AnswersFalse, DatabaseFailure, OtherException, Retries };
    const struct {
        Ending ending;
        bool ok;
        bool kept;
    } members[] = {
        {Ending::Commits, true, true},          {Ending::DatabaseFailure, false, false},
        {Ending::Commits, true, true},          {Ending::AnswersFalse, true, false},
        {Ending::OtherException, false, false}, {Ending::Retries, true, true},
        {Ending::Commits, true, true},
    };
    const size_t count = std::size(members);
    // The first request holds the writer until the others have queued behind it, so that they
    // make up the next group together.
    std::atomic<bool> leading{false};
    std::thread first([&] {
        auto status = storage->Transact([&](ITransaction& t) {
            leading = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (storage->Queued() < count && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return t.InsertAccount(Account("first"));
        });
        EXPECT_TRUE(status) << status.ErrorMessage();
    });
    while (!leading) std::this_thread::yield();
    std::vector<Platform::Status> statuses(count);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            int runs = 0;
            statuses[i] = storage->Transact([&](ITransaction& t) -> bool {
                t.InsertAccount(Account("member-" + std::to_string(i)));
                switch (members[i].ending) {
                case Ending::Commits: return true;
                case Ending::AnswersFalse: return false;
                case Ending::DatabaseFailure: t.AppendInbox("nobody", "{}", "", 1); return true;
                case Ending::OtherException: throw std::runtime_error("a fault of the work");
                case Ending::Retries:
                    if (++runs == 1) throw StorageError("met a concurrent transaction", true);
                    return true;
                }
                return true;
            });
        });
    }
    for (auto& thread : threads) thread.join();
    first.join();

    EXPECT_EQ(storage->Groups().largest, static_cast<int64_t>(count));
    EXPECT_EQ(observer.Sizes(), (std::vector<int>{1, static_cast<int>(count)}));
    EXPECT_TRUE(Has("first"));
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(statuses[i].Ok(), members[i].ok) << "member " << i << ": " << statuses[i].ErrorMessage();
        EXPECT_EQ(Has("member-" + std::to_string(i)), members[i].kept) << "member " << i;
    }
}

// A disk that fills up in the middle of a group (here a file-size limit): the request whose
// write met it fails, and the others of its group are kept, also when SQLite gave up the whole
// transaction for it.
TEST_F(SqliteGroupCommitTest, ARequestThatFillsTheDiskFailsAloneInItsGroup) {
    ASSERT_TRUE(storage->Transact([](ITransaction& t) { return t.InsertAccount(Account("big")); }));
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* const previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = before;
    limited.rlim_cur = 1 << 20;  // 1 MiB per file; the huge document alone is 8
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

    // The first request holds the writer until the three have queued behind it (main says when).
    std::atomic<bool> leading{false};
    std::atomic<bool> release{false};
    Platform::Status firstStatus;
    std::thread first([&] {
        firstStatus = storage->Transact([&](ITransaction&) {
            leading = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!release && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return false;
        });
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!leading && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    const std::string huge(8 << 20, 'x');
    std::vector<Platform::Status> statuses(3);
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i) {
        threads.emplace_back([&, i] {
            statuses[static_cast<size_t>(i)] = storage->Transact([&](ITransaction& t) {
                if (i == 1) {
                    t.SetDocuments("big", huge, "{}", 1);
                    return true;
                }
                return t.InsertAccount(Account("small-" + std::to_string(i)));
            });
        });
        while (storage->Queued() < static_cast<size_t>(i) + 1 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
    }
    release = true;
    for (auto& thread : threads) thread.join();
    first.join();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    ASSERT_TRUE(leading) << firstStatus.ErrorMessage();
    EXPECT_FALSE(statuses[1]);
    EXPECT_TRUE(statuses[0]) << statuses[0].ErrorMessage();
    EXPECT_TRUE(statuses[2]) << statuses[2].ErrorMessage();
    EXPECT_TRUE(Has("small-0"));
    EXPECT_TRUE(Has("small-2"));
    storage->Transact([](ITransaction& t) {
        EXPECT_EQ(t.FindAccount("big")->revision, 0);
        return false;
    });
}

// Requests are served in the order they arrived, also across groups, and no group holds more
// than its bound: a request waits for the groups queued before it and no others.
TEST_F(SqliteGroupCommitTest, QueuedRequestsRunInTheirOrderOfArrival) {
    const size_t count = SqliteStorage::MaxGroup + 44;
    std::atomic<bool> leading{false};
    std::atomic<bool> release{false};
    std::thread first([&] {
        storage->Transact([&](ITransaction&) {
            leading = true;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        });
    });
    while (!leading) std::this_thread::yield();
    std::mutex mutex;
    std::vector<size_t> order;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            storage->Transact([&](ITransaction&) {
                std::lock_guard lock(mutex);
                order.push_back(i);
                return false;
            });
        });
        // The next one arrives once this one has queued.
        while (storage->Queued() < i + 1) std::this_thread::yield();
    }
    release = true;
    for (auto& thread : threads) thread.join();
    first.join();
    ASSERT_EQ(order.size(), count);
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(order[i], i) << "served out of turn";
    const auto groups = storage->Groups();
    EXPECT_EQ(groups.largest, static_cast<int64_t>(SqliteStorage::MaxGroup));
    EXPECT_EQ(groups.commits, 3);  // the first alone, then the bound, then the rest
}

// Many writers at once, each reading what it writes on: every write is kept and no read saw
// another request's work undone (the inbox numbers of one account stay consecutive).
TEST_F(SqliteGroupCommitTest, ConcurrentWritersAllLandInOrder) {
    constexpr int Writers = 32;
    constexpr int Each = 25;
    ASSERT_TRUE(storage->Transact([](ITransaction& t) {
        for (int i = 0; i < Writers; ++i) t.InsertAccount(Account("w" + std::to_string(i)));
        return t.InsertAccount(Account("shared"));
    }));
    std::vector<std::thread> threads;
    std::vector<std::vector<int32_t>> numbers(Writers);
    for (int i = 0; i < Writers; ++i) {
        threads.emplace_back([&, i] {
            const std::string uid = "w" + std::to_string(i);
            for (int n = 1; n <= Each; ++n) {
                int32_t number = 0;
                auto status = storage->Transact([&](ITransaction& t) {
                    t.SetDocuments(uid, "{}", "{}", t.FindAccount(uid)->revision + 1);
                    number = t.AppendInbox("shared", "{}", uid, n);
                    return true;
                });
                EXPECT_TRUE(status) << status.ErrorMessage();
                numbers[static_cast<size_t>(i)].push_back(number);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::vector<int32_t> all;
    for (const auto& list : numbers) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i], static_cast<int32_t>(i + 1));
    storage->Transact([&](ITransaction& t) {
        for (int i = 0; i < Writers; ++i) EXPECT_EQ(t.FindAccount("w" + std::to_string(i))->revision, Each);
        EXPECT_EQ(t.CountInbox("shared"), Writers * Each);
        return false;
    });
}

}  // namespace
}  // namespace Vorn::Server::Storage
