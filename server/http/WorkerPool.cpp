/*
 * Worker threads sleep on a condition variable and take tasks from one queue; a single mutex
 * guards the queue, the busy count and the ending flag.
 */
#include "server/http/WorkerPool.h"

namespace Vorn::Server {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() { Join(); }

void WorkerPool::Post(std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        if (_ending) return;
        _tasks.push_back(std::move(task));
    }
    _ready.notify_one();
}

void WorkerPool::Join() {
    {
        std::lock_guard lock(_mutex);
        _ending = true;
    }
    _ready.notify_all();
    for (auto& thread : _threads) {
        // After an earlier Join no thread is joinable, so the destructor's call passes over them.
        if (thread.joinable()) thread.join();
    }
}

size_t WorkerPool::Queued() const {
    std::lock_guard lock(_mutex);
    return _tasks.size();
}

int WorkerPool::Busy() const {
    std::lock_guard lock(_mutex);
    return _busy;
}

void WorkerPool::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _ready.wait(lock, [this] { return _ending || !_tasks.empty(); });
        // Woken with an empty queue means ending; testing the queue, not the flag, lets queued
        // tasks run first.
        if (_tasks.empty()) return;
        auto task = std::move(_tasks.front());
        _tasks.pop_front();
        ++_busy;
        lock.unlock();
        // Runs unlocked so others can post and take tasks; an exception escaping here would
        // terminate the process.
        task();
        lock.lock();
        --_busy;
    }
}

}  // namespace Vorn::Server
