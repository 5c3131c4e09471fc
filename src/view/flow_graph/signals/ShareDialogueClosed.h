#pragma once

#include <string_view>

namespace Vorn::View::FlowSignals {

// The event screen's share dialogue closed: whether something was shared. Its signal is named in the
// editor; the name here is the one a scene defines when it has none of its own.
struct ShareDialogueClosed {
    static constexpr std::string_view Name = "ShareDialogueClosed";

    bool success = false;
};

}  // namespace Vorn::View::FlowSignals
