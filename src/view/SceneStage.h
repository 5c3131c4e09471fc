#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::View {

// The two stages of the Game scene, switched without loading a scene.
enum class SceneStage : int32_t { SlotMachine = 0, Territory = 1 };
VORN_ENUM(SceneStage, SlotMachine, Territory)

}  // namespace Vorn::View
