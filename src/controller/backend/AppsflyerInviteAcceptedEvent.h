#pragma once

#include "platform/json/Record.h"

#include <string>

namespace Vorn::Controller::Backend {

// The confirmation that a person installed through the recipient's invite link.
struct AppsflyerInviteAcceptedEvent {
    std::string channel;

    bool operator==(const AppsflyerInviteAcceptedEvent&) const = default;
    VORN_FIELDS(AppsflyerInviteAcceptedEvent, channel)
};

}  // namespace Vorn::Controller::Backend
