#include "launch/LaunchScene.h"

#include "common/BackKeyFlow.h"
#include "common/SceneDressing.h"
#include "controller/ISceneTransitionHandler.h"
#include "installer/SceneWiring.h"
#include "launch/LaunchFlow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Vorn::Content {

void BuildLaunchScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
    SceneDressing::AddBackground(scene, "background");
    SceneDressing::AddTitle(scene, "Vorn");
    SceneDressing::AddSceneSwitch(scene, wiring);
    // The login screen's place.
    SceneDressing::AddPlace(scene, "Login");
    BackKeyFlow::AddTo(scene, wiring, BackKeyFlow::Action::CloseApp);

    auto& flow = scene.CreateObject("LaunchFlow").AddComponent<LaunchFlow>();
    wiring.Inject(flow, &LaunchFlow::Init);
}

}  // namespace Vorn::Content
