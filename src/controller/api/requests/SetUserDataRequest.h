#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Requests {

// The two user documents, each as its JSON text.
struct SetUserDataRequest {
    std::string privateData;
    std::string publicData;

    bool operator==(const SetUserDataRequest&) const = default;

    VORN_FIELDS(SetUserDataRequest, privateData, publicData)
};

}  // namespace Vorn::Controller::Api::Requests
