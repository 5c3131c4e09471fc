/*
 * Puts the friend's scene together from shared dressing and the territory content. The installer
 * is registered before any content, and the named place has to come before the code that looks it
 * up.
 */
#include "view_friend/ViewFriendScene.h"

#include "common/BackKeyFlow.h"
#include "common/SceneDressing.h"
#include "common/SceneHeader.h"
#include "common/SoundFlow.h"
#include "installer/SceneWiring.h"
#include "installer/ViewTerritoryInstaller.h"
#include "platform/engine/scene/Scene.h"
#include "view_friend/ViewFriendContent.h"

namespace Vorn::Content {

void BuildViewFriendScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
    wiring.AddInstaller(Installer::ViewTerritoryInstaller());

    SceneDressing::AddBackground(scene, "background");
    // BuildViewFriendTerritory finds this object by its name; if it were missing or renamed, that
    // call would log an error and build nothing.
    SceneDressing::AddPlace(scene, "Territory");
    BuildViewFriendTerritory(scene, wiring);  // content/view_friend/ViewFriendContent
    // The friend, whose territory this is.
    SceneHeader::AddTo(SceneDressing::AddTitle(scene, ""), wiring, SceneHeader::Shows::Target);
    SceneDressing::AddSceneSwitch(scene, wiring);
    SoundFlow::AddTo(scene, wiring);  // the scene's sounds and the music
    BackKeyFlow::AddTo(scene, wiring, BackKeyFlow::Action::BackToGame);
}

}  // namespace Vorn::Content
