/*
 * Assembles the visit to a friend's territory: the territory view itself, a profile strip and a
 * back button. The views are created at once and registered for injection, while ViewFriendFlow is
 * added in a callback because its constructor needs the hub from the container. The scene must
 * already hold an object named "Territory" when the build starts.
 */
#include "view_friend/ViewFriendContent.h"

#include "common/Palette.h"
#include "common/Widgets.h"
#include "controller/ISceneTransitionHandler.h"
#include "game/TerritoryContent.h"
#include "installer/SceneWiring.h"
#include "model/ITargetData.h"
#include "model/ViewFriendId.h"
#include "model/api/IFriendsData.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/log/Log.h"
#include "view/FriendProfileView.h"
#include "view/territory/BackToMainView.h"
#include "view/territory/FriendLoaderView.h"
#include "view_friend/ViewFriendFlow.h"

namespace Vorn::Content {

using Platform::Engine::GameObject;
using W = Widgets;

void BuildViewFriendTerritory(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
    GameObject* place = scene.Find("Territory");
    // Without the place nothing at all is built, not even the profile or the back button; the
    // error in the log is the only sign.
    if (!place) {
        Platform::Log::Error("BuildViewFriendTerritory: the scene has no Territory place");
        return;
    }
    BuildTerritory(scene, wiring, *place, true);
    // Hidden only after BuildTerritory has filled it. The loader below is given the place but sits
    // on an object of its own, so hiding the territory does not switch the loader off with it.
    place->SetActive(false);
    scene.CreateObject("FriendLoader").AddComponent<View::Territory::FriendLoaderView>().Territory = place;

    // Whose territory this is: the friend's first name, picture and coins, under the territory.
    GameObject& profile = W::Area(scene, nullptr, "FriendProfile", {0.1f, 0.2f}, {0.9f, 0.255f});
    W::Picture(profile, "panel");
    auto& friendProfile = profile.AddComponent<View::FriendProfileView>();
    // Shows "avatar_0" until another sprite is set through ProfilePicture.
    friendProfile.ProfilePicture = &W::Picture(W::Area(scene, &profile, "Avatar", {0.02f, 0.08f}, {0.14f, 0.92f}), "avatar_0");
    // The name may run from 0.17 to 0.6 of the strip, exactly where the coins begin. Hence the
    // ellipsis below: a longer name would otherwise run into the amount.
    auto& name = W::Area(scene, &profile, "Name", {0.17f, 0.0f}, {0.6f, 1.0f}).AddComponent<Platform::Engine::Text>("", 20.0f);
    name.SetColor(Palette::Gold);
    name.SetAlignment(Platform::Engine::Text::HorizontalAlignment::Left, Platform::Engine::Text::VerticalAlignment::Middle);
    name.SetRichText(false);  // a name someone else chose: shown as typed, cut to its place
    name.SetOverflow(Platform::Engine::Text::Overflow::Ellipsis);
    friendProfile.UserNameText = &name;
    friendProfile.CoinsText = &W::Label(scene, W::Area(scene, &profile, "Coins", {0.6f, 0.0f}, {0.97f, 1.0f}), "", 20.0f);
    wiring.Inject(friendProfile, &View::FriendProfileView::Init);

    // Ends at 0.19 of the screen's height, just under the profile strip, which starts at 0.2.
    GameObject& backObject = W::Area(scene, nullptr, "BackButton", {0.3f, 0.12f}, {0.7f, 0.19f});
    auto& back = W::MakeButton(scene, backObject, "BACK", 24.0f);
    auto& backToMain = backObject.AddComponent<View::Territory::BackToMainView>();
    wiring.Inject(backToMain, &View::Territory::BackToMainView::Init);
    // These locals are references to scene objects, so capturing them by reference remains valid
    // after this function returns, as long as the objects themselves exist.
    wiring.AddInjection([&backObject, &back, &backToMain](Platform::DI::Container& c) {
        backObject.AddComponent<ViewFriendFlow>(c.Resolve<Platform::FlowGraph::FlowSignalHub>(), back, backToMain);
    });
}

}  // namespace Vorn::Content
