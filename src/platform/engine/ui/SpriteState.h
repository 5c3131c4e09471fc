#pragma once

#include "platform/engine/render/Sprite.h"

namespace Vorn::Platform::Engine {

// The sprites a button shows in its states; a state without a sprite shows the image's own.
struct SpriteState {
    SpritePtr highlighted;
    SpritePtr pressed;
    SpritePtr selected;
    SpritePtr disabled;
};

}  // namespace Vorn::Platform::Engine
