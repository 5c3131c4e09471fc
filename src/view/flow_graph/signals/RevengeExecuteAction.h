#pragma once

#include "tables/ComboCategories.h"

#include <string_view>

namespace Vorn::View::FlowSignals {

// A revenge was taken: the combination category whose action it runs (an attack).
struct RevengeExecuteAction {
    static constexpr std::string_view Name = "RevengeExecuteAction";

    Tables::ComboCategories category = Tables::ComboCategories::Attack;
};

}  // namespace Vorn::View::FlowSignals
