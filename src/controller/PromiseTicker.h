#pragma once

#include "platform/di/Roles.h"
#include "platform/promise/PromiseTimer.h"

namespace Vorn::Platform::Engine {
class Time;
}

namespace Vorn::Controller {

// The app-wide promise timer: every frame it advances by the duration of the last frame, so that
// whoever waits on the timer (the inbox poll) waits in game time.
class PromiseTicker final : public Platform::PromiseTimer, public Platform::DI::ITickable {
public:
    explicit PromiseTicker(const Platform::Engine::Time& time) : _time(time) {}

    void Tick() override;

private:
    const Platform::Engine::Time& _time;
};

}  // namespace Vorn::Controller
