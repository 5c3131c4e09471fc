#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Requests {

// A push message for a friend's device.
struct SendPushRequest {
    std::string title;
    std::string text;
    int32_t batch = 0;

    bool operator==(const SendPushRequest&) const = default;

    VORN_FIELDS(SendPushRequest, title, text, batch)
};

}  // namespace Vorn::Controller::Api::Requests
