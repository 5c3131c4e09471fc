#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Requests {

// Deletes a message of the player's inbox by its sequence number.
struct DeleteInboxRequest {
    int32_t seqId = 0;

    bool operator==(const DeleteInboxRequest&) const = default;

    VORN_FIELDS(DeleteInboxRequest, seqId)
};

}  // namespace Vorn::Controller::Api::Requests
