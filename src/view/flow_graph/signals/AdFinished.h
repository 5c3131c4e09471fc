#pragma once

#include "tables/GameResources.h"

#include <string_view>

namespace Vorn::View::FlowSignals {

// An ad ended: whether it was watched through, whether it was the first, and what it pays.
struct AdFinished {
    static constexpr std::string_view Name = "AdFinished";

    bool success = false;
    bool firstAd = false;
    Model::GameResources resource = Model::GameResources::None;
};

}  // namespace Vorn::View::FlowSignals
