#pragma once

#include "platform/json/Record.h"

#include <string_view>

namespace Vorn::Signals::Ads {

// Fired when a rewarded ad has ended.
struct AdFinished {
    static constexpr std::string_view SignalName = "AdFinished";

    bool Success = false;  // the ad was watched to its end
    bool IsFirstAd = false;  // the first-ad flag as it stood before this ad

    bool operator==(const AdFinished&) const = default;

    VORN_FIELDS(AdFinished, Success, IsFirstAd)
};

}  // namespace Vorn::Signals::Ads
