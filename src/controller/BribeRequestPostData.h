#pragma once

#include "platform/json/Record.h"
#include "tables/GameResources.h"

#include <cstdint>
#include <string>

namespace Vorn::Controller {

// The data text of a bribe's app request, as it is sent: {"AppRequestKind":"BRIBE","resource":0,"payout":5000}.
struct BribeRequestPostData {
    std::string AppRequestKind;
    int32_t resource = 0;  // a GameResources value
    int32_t payout = 0;

    VORN_FIELDS(BribeRequestPostData, AppRequestKind, resource, payout)
};

}  // namespace Vorn::Controller
