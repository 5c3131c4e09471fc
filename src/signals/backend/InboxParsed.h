#pragma once

#include <string_view>

namespace Vorn::Signals::Backend {

// Fired after the inbox was parsed.
struct InboxParsed {
    static constexpr std::string_view SignalName = "InboxParsed";
};

}  // namespace Vorn::Signals::Backend
