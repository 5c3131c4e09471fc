/*
 * Carries the JSON body that names a device for push messages; pushSystem goes out as "android"
 * unless a caller changes it.
 */
#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Requests {

// The device's push token.
struct PushIdRequest {
    std::string pushSystem = "android";
    std::string pushId;

    bool operator==(const PushIdRequest&) const = default;

    VORN_FIELDS(PushIdRequest, pushSystem, pushId)
};

}  // namespace Vorn::Controller::Api::Requests
