#include "view_friend/ViewFriendScene.h"

#include "common/BackKeyFlow.h"
#include "common/SceneDressing.h"
#include "installer/SceneWiring.h"
#include "installer/ViewTerritoryInstaller.h"
#include "platform/engine/scene/Scene.h"
#include "view_friend/ViewFriendContent.h"

namespace Vorn::Content {

void BuildViewFriendScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
    wiring.AddInstaller(Installer::ViewTerritoryInstaller());

    SceneDressing::AddBackground(scene, "background");
    SceneDressing::AddPlace(scene, "Territory");
    BuildViewFriendTerritory(scene, wiring);  // content/view_friend/ViewFriendContent
    SceneDressing::AddTitle(scene, "Friend");
    SceneDressing::AddSceneSwitch(scene, wiring);
    BackKeyFlow::AddTo(scene, wiring, BackKeyFlow::Action::BackToGame);
}

}  // namespace Vorn::Content
