#pragma once

#include "platform/engine/scene/Component.h"

namespace Vorn::Platform::Engine {
class Image;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Model {
class ITargetData;
class ViewFriendId;
}  // namespace Vorn::Model
namespace Vorn::Model::Api {
class IFriendsData;
}

namespace Vorn::View {

// The view-friend scene's panel of the friend being looked at: first name, picture and coins.
// Filled once when wired; a friend who is no longer among the friends leaves it as it was.
class FriendProfileView final : public Platform::Engine::Component {
public:
    // Editor fields.
    Platform::Engine::Text* UserNameText = nullptr;
    Platform::Engine::Text* CoinsText = nullptr;
    Platform::Engine::Image* ProfilePicture = nullptr;

    void Init(Model::ViewFriendId& viewFriend, Model::ITargetData& target, Model::Api::IFriendsData& friends);
};

}  // namespace Vorn::View
