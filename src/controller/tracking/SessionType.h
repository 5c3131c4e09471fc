#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Controller::Tracking {

// What kind of start this run is; the name is sent.
enum class SessionType : int32_t { UNKNOWN = 0, FIRST_SESSION = 1, FIRST_SESSION_AFTER_UPDATE = 2, REGULAR_SESSION = 3 };
VORN_ENUM(SessionType, UNKNOWN, FIRST_SESSION, FIRST_SESSION_AFTER_UPDATE, REGULAR_SESSION)

}  // namespace Vorn::Controller::Tracking
