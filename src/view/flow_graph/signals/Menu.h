#pragma once

#include "view/ui/MenuActions.h"

#include <string_view>

namespace Vorn::View::FlowSignals {

// A menu button was pressed (or the automation asked for it): the action it stands for.
struct Menu {
    static constexpr std::string_view Name = "Menu";

    UI::MenuActions action{};
};

}  // namespace Vorn::View::FlowSignals
