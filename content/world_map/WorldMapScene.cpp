/*
 * Assembles the world map scene in one pass: it first registers the map's installer with the
 * wiring, then adds the background, the "Map" place and the map built on it. The bar, header,
 * scene switch, sounds and back key follow.
 */
#include "world_map/WorldMapScene.h"

#include "common/BackKeyFlow.h"
#include "common/SceneDressing.h"
#include "common/SceneHeader.h"
#include "common/SoundFlow.h"
#include "installer/GameAssets.h"
#include "installer/MapSceneInstaller.h"
#include "installer/SceneWiring.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Image.h"
#include "world_map/WorldMapContent.h"

namespace Vorn::Content {

void BuildWorldMapScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring,
                        const Installer::GameAssets& assets) {
    wiring.AddInstaller(Installer::MapSceneInstaller(assets.Locations));

    SceneDressing::AddBackground(scene, "background_map");
    SceneDressing::AddPlace(scene, "Map");
    BuildWorldMap(scene, wiring);  // content/world_map/WorldMapContent
    // The map scrolls under the header: a bar of its own keeps it readable over the locations.
    auto& bar = scene.CreateObject("TitleBar");
    // The bar spans 20% to 80% of its parent's width and 91.5% to 98.5% of its height, so it
    // scales with the screen.
    bar.Transform().SetAnchors({0.2f, 0.915f}, {0.8f, 0.985f});
    // A zero size delta makes the bar exactly fill its anchors.
    bar.Transform().SetSizeDelta({0.0f, 0.0f});
    // The bar takes no pointer hits, so it does not block what lies under it.
    bar.AddComponent<Platform::Engine::Image>(scene.Services().sprites, "panel").SetRaycastTarget(false);
    SceneHeader::AddTo(SceneDressing::AddTitle(scene, ""), wiring, SceneHeader::Shows::Player);
    SceneDressing::AddSceneSwitch(scene, wiring);
    SoundFlow::AddTo(scene, wiring);  // the scene's sounds and the music
    BackKeyFlow::AddTo(scene, wiring, BackKeyFlow::Action::BackToGame);
}

}  // namespace Vorn::Content
