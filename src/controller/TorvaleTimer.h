#pragma once

#include "platform/di/Roles.h"
#include "vocabulary/CachedValue.h"

#include <cstdint>

namespace Vorn::Controller {

class ITime;

// The 48-hour periods of the social post event. A period starts at the first tick after the
// previous one ended (at once on a fresh installation); the end is kept under "torvaleTimeout".
class TorvaleTimer final : public Platform::DI::ITickable {
public:
    static constexpr int32_t HOURS = 48;

    explicit TorvaleTimer(ITime& time);

    // Seconds from now to the end of the current period; negative before the first tick after it.
    double TimeUntilEnd() const;
    double End() const { return _end.Value(); }
    void Tick() override;

private:
    ITime& _time;
    CachedValue<double> _end;
};

}  // namespace Vorn::Controller
