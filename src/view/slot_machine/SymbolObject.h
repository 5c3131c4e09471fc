#pragma once

#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/Component.h"

#include <cstdint>

namespace Vorn::Platform::Engine {
class Image;
}

namespace Vorn::View::SlotMachine {

// One symbol picture on a reel's strip. The reel numbers its symbols by their place on the strip
// when it lays the strip out, and compares them by the name of the sprite they show.
class SymbolObject final : public Platform::Engine::Component {
public:
    // Editor field: the picture; null: the Image on the same object.
    Platform::Engine::Image* _image = nullptr;

    // Sets the strip index and the picture shown.
    void Assign(int32_t id, Platform::Engine::SpritePtr sprite);
    // The sprite shown, or null before the first Assign.
    const Platform::Engine::SpritePtr& Sprite() const;
    int32_t Id() const { return _id; }

private:
    Platform::Engine::Image* Picture() const;

    int32_t _id = 0;
    Platform::Engine::SpritePtr _none;
};

}  // namespace Vorn::View::SlotMachine
