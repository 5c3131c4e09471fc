#pragma once

#include "platform/engine/scene/Component.h"

namespace Vorn::View {

// Marks a layout meant for capture by ImageGenerator (the brag picture); it does nothing itself.
class ImageGenerationTemplate final : public Platform::Engine::Component {};

}  // namespace Vorn::View
