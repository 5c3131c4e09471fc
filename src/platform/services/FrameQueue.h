#pragma once

#include <deque>
#include <functional>

namespace Vorn::Platform::Services {

// Answers of a stand-in service that arrive in a later frame, as the real services' callbacks do.
class FrameQueue {
public:
    void Later(std::function<void()> action) { _due.push_back(std::move(action)); }

    // Runs the answers that were due before this call; those queued meanwhile wait for the next.
    void Pump() {
        for (size_t count = _due.size(); count > 0 && !_due.empty(); --count) {
            auto action = std::move(_due.front());
            _due.pop_front();
            action();
        }
    }

    bool Empty() const { return _due.empty(); }

private:
    std::deque<std::function<void()>> _due;
};

}  // namespace Vorn::Platform::Services
