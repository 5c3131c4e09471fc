#pragma once

#include "model/HostileActionData.h"
#include "platform/engine/render/Sprite.h"
#include "view/ui/SocialEventEntry.h"

namespace Vorn::Platform::Engine {
class Image;
}

namespace Vorn::View::UI {

// One news line: who attacked or raided the player, with a picture of the action.
class NewsEntry final : public SocialEventEntry<Model::HostileActionData> {
public:
    // Editor field (may be null): the picture of the action.
    Platform::Engine::Image* _ActionImage = nullptr;

    void SetActionImage(Platform::Engine::SpritePtr sprite);
};

}  // namespace Vorn::View::UI
