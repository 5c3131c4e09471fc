/*
 * Serves clock milliseconds, which ignore the override, and seconds, which honour it; 1500 ms
 * reads as 1.5.
 */
#include "controller/TimeController.h"

#include "platform/IClock.h"

namespace Vorn::Controller {

int64_t TimeController::GetUnixTimestamp() const { return _clock.NowMilliseconds(); }

double TimeController::GetTime() const {
    if (_overrideTime > 0) return _overrideTime;
    return static_cast<double>(GetUnixTimestamp()) / 1000.0;
}

}  // namespace Vorn::Controller
