#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Backend {

// An inbox message that took effect but may not be deleted yet. Sequence number, sender and time
// together name one message, also across an account switch (sequence numbers are per inbox).
struct HandledInboxItem {
    int32_t seqId = 0;
    std::string senderFbId;
    int64_t time = 0;

    bool operator==(const HandledInboxItem&) const = default;
    VORN_FIELDS(HandledInboxItem, seqId, senderFbId, time)
};

}  // namespace Vorn::Controller::Backend
