#pragma once

#include <string_view>

namespace Vorn::View::FlowSignals {

// The ad service has (or no longer has) an ad to show.
struct AdReady {
    static constexpr std::string_view Name = "AdReady";

    bool available = false;
};

}  // namespace Vorn::View::FlowSignals
