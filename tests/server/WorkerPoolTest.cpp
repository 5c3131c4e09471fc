#include "server/http/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Vorn::Server {
namespace {

using namespace std::chrono_literals;

// Counts tasks run and lets a test wait, bounded, until all of them have.
class Tally {
public:
    void Add() {
        {
            std::lock_guard lock(_mutex);
            ++_count;
        }
        _changed.notify_all();
    }
    bool WaitFor(int count, std::chrono::milliseconds patience) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, patience, [&] { return _count >= count; });
    }
    int Count() {
        std::lock_guard lock(_mutex);
        return _count;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _count = 0;
};

// Every posted task runs, promptly, however posts and idle moments fall: a task left in the
// queue while workers sleep (a lost wake-up) would show as a wait here.
TEST(WorkerPoolTest, EveryPostedTaskRunsWithoutWaitingForTheNextPost) {
    struct Case {
        const char* name;
        int threads;
        int posters;
        int tasksEach;
        std::chrono::microseconds pauseEvery;  // between posts of one poster; 0: none
    };
    const std::vector<Case> cases = {
        {"one worker, one poster, back to back", 1, 1, 2000, 0us},
        {"one worker, tasks as the pool falls idle", 1, 1, 200, 200us},
        {"many workers, bursts from many posters", 16, 8, 2000, 0us},
        {"many workers, posts as they fall idle", 16, 4, 100, 60us},
        {"more posters than workers", 2, 8, 1000, 0us},
    };
    for (const auto& c : cases) {
        WorkerPool pool(c.threads);
        Tally tally;
        std::vector<std::thread> posters;
        for (int p = 0; p < c.posters; ++p) {
            posters.emplace_back([&] {
                for (int i = 0; i < c.tasksEach; ++i) {
                    pool.Post([&] { tally.Add(); });
                    if (c.pauseEvery > 0us) std::this_thread::sleep_for(c.pauseEvery);
                }
            });
        }
        for (auto& poster : posters) poster.join();
        const int all = c.posters * c.tasksEach;
        EXPECT_TRUE(tally.WaitFor(all, 10s)) << c.name << ": " << tally.Count() << " of " << all;
        // A single task after the pool fell quiet runs without another post to wake it.
        std::this_thread::sleep_for(2ms);
        pool.Post([&] { tally.Add(); });
        EXPECT_TRUE(tally.WaitFor(all + 1, 10s)) << c.name << ": the task after a quiet moment did not run";
    }
}

TEST(WorkerPoolTest, JoinRunsWhatIsQueuedAndDropsLaterPosts) {
    WorkerPool pool(2);
    std::atomic<int> ran{0};
    std::atomic<bool> release{false};
    // Both workers held, so that the rest waits in the queue when Join starts.
    for (int i = 0; i < 2; ++i) {
        pool.Post([&] {
            while (!release) std::this_thread::sleep_for(1ms);
            ++ran;
        });
    }
    for (int i = 0; i < 50; ++i) pool.Post([&] { ++ran; });
    std::thread joiner([&] { pool.Join(); });
    std::this_thread::sleep_for(20ms);
    release = true;
    joiner.join();
    EXPECT_EQ(ran, 52);
    pool.Post([&] { ++ran; });
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(ran, 52);
    EXPECT_EQ(pool.Queued(), 0U);
}

}  // namespace
}  // namespace Vorn::Server
