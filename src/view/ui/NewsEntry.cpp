/*
 * Passes a sprite on to the line's picture, if one is set.
 */
#include "view/ui/NewsEntry.h"

#include "platform/engine/ui/Image.h"

namespace Vorn::View::UI {

void NewsEntry::SetActionImage(Platform::Engine::SpritePtr sprite) {
    if (_ActionImage) _ActionImage->SetSprite(std::move(sprite));
}

}  // namespace Vorn::View::UI
