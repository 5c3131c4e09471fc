#pragma once

#include <string_view>

namespace Vorn::Signals::Ads {

// Fired when an ad placement is ready. Carries nothing.
struct AdReady {
    static constexpr std::string_view SignalName = "AdReady";
};

}  // namespace Vorn::Signals::Ads
