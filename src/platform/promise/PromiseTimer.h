#pragma once

#include "platform/promise/IPromiseTimer.h"

#include <vector>

namespace Vorn::Platform {

// The frame-driven promise timer. Waits are checked in the order they began, once per Update;
// a wait that begins during an Update is first checked by the next one.
class PromiseTimer : public IPromiseTimer {
public:
    Promise<void> WaitFor(double seconds) override;
    Promise<void> WaitUntil(std::function<bool(const TimeData&)> predicate) override;
    Promise<void> WaitWhile(std::function<bool(const TimeData&)> predicate) override;
    void Update(double deltaTime) override;

    size_t PendingCount() const { return _waits.size() + _added.size(); }

private:
    struct Wait {
        Promise<void> promise;
        std::function<bool(const TimeData&)> predicate;
        TimeData time;
    };
    std::vector<Wait> _waits;
    std::vector<Wait> _added;
    bool _updating = false;
};

}  // namespace Vorn::Platform
