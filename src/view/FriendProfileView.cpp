/*
 * Looks the viewed friend up by Facebook id and fills whichever widgets are set, taking name and
 * picture from the friends data but the coins from the target data.
 */
#include "view/FriendProfileView.h"

#include "model/ITargetData.h"
#include "model/ViewFriendId.h"
#include "model/api/IFriendsData.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "view/ResourceView.h"

#include <memory>

namespace Vorn::View {

void FriendProfileView::Init(Model::ViewFriendId& viewFriend, Model::ITargetData& target,
                             Model::Api::IFriendsData& friends) {
    const Model::Api::FriendMap* map = friends.Friends();
    // A null map and an unknown id both end at the return below, before any widget, coins
    // included, is written.
    const Model::Api::FriendData* data = map ? map->Find(viewFriend.FacebookId()) : nullptr;
    if (!data) return;
    const auto& facebook = data->FacebookData;
    if (UserNameText) UserNameText->SetText(facebook.FirstName());
    // Without a picture the image keeps the sprite it had.
    if (ProfilePicture && facebook.profile)
        ProfilePicture->SetSprite(
            std::make_shared<const Platform::Engine::Sprite>("profile_" + viewFriend.FacebookId(), facebook.profile));
    if (CoinsText) CoinsText->SetText(ResourceView::CoinFormat(target.Coins()));
}

}  // namespace Vorn::View
