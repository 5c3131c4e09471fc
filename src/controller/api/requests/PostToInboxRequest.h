#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Requests {

// One inbox message, as its JSON text, for a friend's inbox.
struct PostToInboxRequest {
    std::string payload;

    bool operator==(const PostToInboxRequest&) const = default;

    VORN_FIELDS(PostToInboxRequest, payload)
};

}  // namespace Vorn::Controller::Api::Requests
