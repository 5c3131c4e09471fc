#pragma once

#include "view/SceneStage.h"

#include <string_view>

namespace Vorn::View::FlowSignals {

// The Game scene finished moving between its stages: the stage it shows now.
struct SceneStageTransitionEnded {
    static constexpr std::string_view Name = "SceneStageTransitionEnded";

    SceneStage stage = SceneStage::SlotMachine;
};

}  // namespace Vorn::View::FlowSignals
