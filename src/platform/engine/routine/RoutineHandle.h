#pragma once

#include <cstdint>

namespace Vorn::Platform::Engine {

class RoutineScheduler;

// Names one started routine. Copyable; a handle to a routine that has ended (or an empty handle)
// is harmless: Stop does nothing and IsRunning is false. Valid only while the engine lives.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, uint64_t id) : _scheduler(scheduler), _id(id) {}

    bool IsRunning() const;
    // Ends the routine; a routine may stop itself (it ends at its next wait).
    void Stop();
    uint64_t Id() const { return _id; }
    explicit operator bool() const { return _id != 0; }

private:
    RoutineScheduler* _scheduler = nullptr;
    uint64_t _id = 0;
};

}  // namespace Vorn::Platform::Engine
