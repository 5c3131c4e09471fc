/*
 * Fills the scene of a visited friend: the territory is built into the existing Territory place,
 * which is then hidden and handed to a loader, and a back button is added. The flow that drives
 * the button is added from a wiring callback, because it needs the signal hub from the container.
 */
#include "view_friend/ViewFriendContent.h"

#include "controller/ISceneTransitionHandler.h"
#include "game/TerritoryContent.h"
#include "game/TerritoryWidgets.h"
#include "installer/SceneWiring.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/log/Log.h"
#include "view/territory/BackToMainView.h"
#include "view/territory/FriendLoaderView.h"
#include "view_friend/ViewFriendFlow.h"

namespace Vorn::Content {

using Platform::Engine::GameObject;
using W = TerritoryWidgets;

void BuildViewFriendTerritory(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
    // The caller has to add the place first; without it nothing is built, not even the back
    // button.
    GameObject* place = scene.Find("Territory");
    if (!place) {
        Platform::Log::Error("BuildViewFriendTerritory: the scene has no Territory place");
        return;
    }
    BuildTerritory(scene, wiring, *place, true);
    place->SetActive(false);
    // The loader gets an object of its own, outside the place that was just deactivated.
    scene.CreateObject("FriendLoader").AddComponent<View::Territory::FriendLoaderView>().Territory = place;

    // With no parent, the button stays visible while the place is hidden.
    GameObject& backObject = W::Area(scene, nullptr, "BackButton", {0.3f, 0.12f}, {0.7f, 0.19f});
    auto& back = W::MakeButton(scene, backObject, "BACK", 24.0f);
    auto& backToMain = backObject.AddComponent<View::Territory::BackToMainView>();
    wiring.Inject(backToMain, &View::Territory::BackToMainView::Init);
    wiring.AddInjection([&backObject, &back, &backToMain](Platform::DI::Container& c) {
        backObject.AddComponent<ViewFriendFlow>(c.Resolve<Platform::FlowGraph::FlowSignalHub>(), back, backToMain);
    });
}

}  // namespace Vorn::Content
