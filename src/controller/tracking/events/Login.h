#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Vorn::Controller::Tracking::Events {

// A login or a registration. The three last fields are not filled by the client.
struct Login {
    int32_t platform_id = 3;
    int32_t device_id = 5;
    std::optional<std::string> account_hash;
    std::optional<std::string> advertising_id;
    int32_t player_level = 0;

    bool operator==(const Login&) const = default;

    VORN_FIELDS(Login, platform_id, device_id, account_hash, advertising_id, player_level)
};

}  // namespace Vorn::Controller::Tracking::Events
