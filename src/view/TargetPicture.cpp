/*
 * Picks a target's sprite in a fixed order: own picture, named avatar, placeholder.
 */
#include "view/TargetPicture.h"

#include "model/ITargetData.h"
#include "platform/engine/render/SpriteRegistry.h"

#include <memory>

namespace Vorn::View {

Platform::Engine::SpritePtr TargetPicture::For(const Model::ITargetData& target,
                                               const Platform::Engine::SpriteRegistry& sprites) {
    // A new sprite is built on each call, named after the target: id "42" gives "profile_42".
    if (const Model::Picture& picture = target.ProfilePicture())
        return std::make_shared<const Platform::Engine::Sprite>("profile_" + target.Id(), picture);
    if (!target.AvatarName().empty()) return sprites.Get(target.AvatarName());
    return sprites.Placeholder();
}

}  // namespace Vorn::View
