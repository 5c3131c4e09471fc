#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller::Api::Requests {

// The store receipt of a completed purchase.
struct PaymentRequest {
    std::string receipt;

    bool operator==(const PaymentRequest&) const = default;

    VORN_FIELDS(PaymentRequest, receipt)
};

}  // namespace Vorn::Controller::Api::Requests
