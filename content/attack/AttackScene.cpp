/*
 * Assembles the whole scene around the territory: background, header, scene switch, back key,
 * tutorial and sound. The mode picks the installer's setup, the territory's content and the
 * tutorial's name.
 */
#include "attack/AttackScene.h"

#include "attack/AttackContent.h"
#include "common/BackKeyFlow.h"
#include "common/SceneDressing.h"
#include "common/SceneHeader.h"
#include "common/SoundFlow.h"
#include "common/TutorialFlow.h"
#include "installer/AttackTerritoryInstaller.h"
#include "installer/SceneWiring.h"
#include "platform/engine/scene/Scene.h"

namespace Vorn::Content {

void BuildAttackScene(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, Model::InteractionMode mode) {
    wiring.AddInstaller(Installer::AttackTerritoryInstaller(mode));

    SceneDressing::AddBackground(scene, "background");
    // Both places must exist before BuildAttackTerritory, which looks them up by name.
    SceneDressing::AddPlace(scene, "Territory");
    SceneDressing::AddPlace(scene, "Crosshairs");
    BuildAttackTerritory(scene, wiring, mode);  // content/attack/AttackContent
    // The target, whose territory this is.
    SceneHeader::AddTo(SceneDressing::AddTitle(scene, ""), wiring, SceneHeader::Shows::Target);
    SceneDressing::AddSceneSwitch(scene, wiring);
    // The key is ignored while the collect button is hidden; once it shows, the key clicks it.
    BackKeyFlow::AddTo(scene, wiring, BackKeyFlow::Action::CloseWhenAllowed);
    TutorialFlow::AddTo(scene, wiring, mode == Model::InteractionMode::Raid ? "Raid" : "Attack");
    SoundFlow::AddTo(scene, wiring);  // the scene's sounds and the music
}

}  // namespace Vorn::Content
