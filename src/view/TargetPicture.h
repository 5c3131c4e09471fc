#pragma once

#include "platform/engine/render/Sprite.h"

namespace Vorn::Platform::Engine {
class SpriteRegistry;
}
namespace Vorn::Model {
class ITargetData;
}

namespace Vorn::View {

// The picture shown for a target: a friend's profile picture, or a generated opponent's avatar
// looked up by name; the registry's placeholder when there is neither.
class TargetPicture {
public:
    TargetPicture() = delete;

    static Platform::Engine::SpritePtr For(const Model::ITargetData& target,
                                           const Platform::Engine::SpriteRegistry& sprites);
};

}  // namespace Vorn::View
