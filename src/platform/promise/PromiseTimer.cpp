/*
 * Keeps waits as predicates with their own elapsed time and resolves their promises from Update.
 * WaitFor and WaitWhile reduce to WaitUntil, which only queues the wait, so even a zero-second
 * wait stays pending until an Update checks it.
 */
#include "platform/promise/PromiseTimer.h"

#include <utility>

namespace Vorn::Platform {

Promise<void> PromiseTimer::WaitFor(double seconds) {
    // With 0.5 seconds and advances of 0.2, the third one ends the wait.
    return WaitUntil([seconds](const TimeData& t) { return t.elapsedTime >= seconds; });
}

Promise<void> PromiseTimer::WaitWhile(std::function<bool(const TimeData&)> predicate) {
    return WaitUntil([predicate = std::move(predicate)](const TimeData& t) { return !predicate(t); });
}

Promise<void> PromiseTimer::WaitUntil(std::function<bool(const TimeData&)> predicate) {
    Promise<void> promise;
    (_updating ? _added : _waits).push_back({promise, std::move(predicate), {}});
    return promise;
}

void PromiseTimer::Update(double deltaTime) {
    _updating = true;
    // Resolving a wait runs its continuations, which may start new waits (kept in _added).
    std::vector<Wait> due;
    for (size_t i = 0; i < _waits.size();) {
        auto& wait = _waits[i];
        wait.time.elapsedTime += deltaTime;
        wait.time.deltaTime = deltaTime;
        wait.time.elapsedUpdates += 1;
        if (wait.predicate(wait.time)) {
            due.push_back(std::move(wait));
            // The next wait slides into slot i, so the index must not advance here.
            _waits.erase(_waits.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Continuations start only once the scan is over.
    for (auto& wait : due) wait.promise.Resolve();
    _updating = false;
    for (auto& wait : _added) _waits.push_back(std::move(wait));
    _added.clear();
}

}  // namespace Vorn::Platform
