/*
 * Keeps the stored period end ahead of the clock: a tick past it sets a new end 48 * 3600 = 172800
 * seconds from now.
 */
#include "controller/TorvaleTimer.h"

#include "vocabulary/ITime.h"

namespace Vorn::Controller {

TorvaleTimer::TorvaleTimer(ITime& time) : _time(time), _end("torvaleTimeout", 0.0) {}

double TorvaleTimer::TimeUntilEnd() const { return _end.Value() - _time.GetTime(); }

void TorvaleTimer::Tick() {
    const double now = _time.GetTime();
    if (now > _end.Value()) _end.SetValue(now + HOURS * 3600.0);
}

}  // namespace Vorn::Controller
