#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Vorn::Server {

// A fixed number of threads running posted tasks in order. The queue is bounded by its users:
// each connection has at most one request waiting.
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    // Join()s.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> task);
    // Runs what is queued, then ends the threads. Posts after it are dropped.
    void Join();

    size_t Queued() const;
    int Busy() const;
    int Threads() const { return static_cast<int>(_threads.size()); }

private:
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<std::function<void()>> _tasks;
    std::vector<std::thread> _threads;
    int _busy = 0;
    bool _ending = false;
};

}  // namespace Vorn::Server
