// The view-friend scene's panel: filled from the friends' data and the target when the friend is
// one, left as it was otherwise.
#include "view/FriendProfileView.h"

#include "model/TargetData.h"
#include "model/ViewFriendId.h"
#include "model/api/FriendsData.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vorn::View {
namespace {

// Holds one friend, alice, and a target with its own coin amount. Any other id, such as bob,
// stands for someone who is not in the friends' data.
class FriendProfileViewTest : public Testing::StoreFixture {
protected:
    FriendProfileViewTest() {
        Model::Api::FriendMap map;
        Model::Api::FriendData alice;
        // A small texture is enough here, as the test looks only at whether a sprite was made from
        // it and how it is named.
        alice.FacebookData = {"Alice Anders", "alice", std::make_shared<const Platform::Engine::Texture>(2, 2)};
        map.InsertOrReplace("alice", alice);
        friends.SetFriends(std::move(map));
        target.SetCoins(1'250'000);
    }

    // Call this after setting the viewed id, since Init reads it and fills the panel at once. Both
    // texts start as "before" and the image without a sprite, so an untouched panel can be told
    // from a filled one.
    FriendProfileView& Make() {
        auto& scene = engine.Scenes().ActiveScene();
        auto& root = scene.CreateObject("Profile");
        auto& view = root.AddComponent<FriendProfileView>();
        view.UserNameText = &scene.CreateObject("Name", &root).AddComponent<Platform::Engine::Text>("before");
        view.CoinsText = &scene.CreateObject("Coins", &root).AddComponent<Platform::Engine::Text>("before");
        view.ProfilePicture = &scene.CreateObject("Picture", &root).AddComponent<Platform::Engine::Image>();
        view.Init(viewFriend, target, friends);
        return view;
    }

    Platform::Engine::HeadlessBackend backend{540, 960};
    Platform::Engine::Engine engine{backend};
    Model::ViewFriendId viewFriend;
    Model::TargetData target;
    Model::Api::FriendsData friends;
};

TEST_F(FriendProfileViewTest, AFriendShowsFirstNamePictureAndTheTargetsCoins) {
    viewFriend.SetFacebookId("alice");
    FriendProfileView& view = Make();
    EXPECT_EQ(view.UserNameText->GetText(), "Alice");
    // The coins come from the target model and not from alice's friend data, and are shown with a
    // dollar sign and grouped thousands.
    EXPECT_EQ(view.CoinsText->GetText(), "$1,250,000");
    ASSERT_NE(view.ProfilePicture->GetSprite(), nullptr);
    // The sprite's name is "profile_" followed by the Facebook id.
    EXPECT_EQ(view.ProfilePicture->GetSprite()->Name(), "profile_alice");
}

TEST_F(FriendProfileViewTest, SomeoneNoLongerAFriendChangesNothing) {
    viewFriend.SetFacebookId("bob");
    FriendProfileView& view = Make();
    EXPECT_EQ(view.UserNameText->GetText(), "before");
    // The target's coins are known here too, yet they stay off the panel because the friend lookup
    // comes up empty.
    EXPECT_EQ(view.CoinsText->GetText(), "before");
    EXPECT_EQ(view.ProfilePicture->GetSprite(), nullptr);
}

}  // namespace
}  // namespace Vorn::View
