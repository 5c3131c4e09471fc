#include "world_map/WorldMapScene.h"

#include "common/BackKeyFlow.h"
#include "common/SceneDressing.h"
#include "common/SceneHeader.h"
#include "common/SoundFlow.h"
#include "installer/GameAssets.h"
#include "installer/MapSceneInstaller.h"
#include "installer/SceneWiring.h"
#include "platform/engine/scene/Scene.h"
#include "world_map/WorldMapContent.h"

namespace Vorn::Content {

void BuildWorldMapScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring,
                        const Installer::GameAssets& assets) {
    wiring.AddInstaller(Installer::MapSceneInstaller(assets.Locations));

    SceneDressing::AddBackground(scene, "background_map");
    SceneDressing::AddPlace(scene, "Map");
    BuildWorldMap(scene, wiring);  // content/world_map/WorldMapContent
    SceneHeader::AddTo(SceneDressing::AddTitle(scene, ""), wiring, SceneHeader::Shows::Player);
    SceneDressing::AddSceneSwitch(scene, wiring);
    SoundFlow::AddTo(scene, wiring);  // the scene's sounds and the music
    BackKeyFlow::AddTo(scene, wiring, BackKeyFlow::Action::BackToGame);
}

}  // namespace Vorn::Content
