#pragma once

#include <functional>
#include <vector>

namespace Vorn::Platform::Services {

// Callbacks of a platform service that must reach the game in a later frame, on the main thread,
// as the device's services answer. Post() keeps a callback; Pump() (once per frame) runs every
// callback posted before the pump began, in posting order. Callbacks posted while pumping wait for
// the next frame.
class CallbackQueue {
public:
    void Post(std::function<void()> callback) { _pending.push_back(std::move(callback)); }

    void Pump() {
        auto due = std::move(_pending);
        _pending.clear();
        for (auto& callback : due) callback();
    }

    bool Empty() const { return _pending.empty(); }

private:
    std::vector<std::function<void()>> _pending;
};

}  // namespace Vorn::Platform::Services
