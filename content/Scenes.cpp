/*
 * Hands the contexts one builder function for each scene value. The name and the build index both
 * come from the enum value, so renaming or renumbering a value changes what its scene is
 * registered as.
 */
#include "Scenes.h"

#include "attack/AttackScene.h"
#include "game/GameScene.h"
#include "installer/GameAssets.h"
#include "installer/SceneContexts.h"
#include "launch/LaunchScene.h"
#include "platform/json/Record.h"
#include "view_friend/ViewFriendScene.h"
#include "vocabulary/Scenes.h"
#include "world_map/WorldMapScene.h"

#include <string>

namespace Vorn::Content {

using Controller::Scenes;
using Installer::SceneWiring;
using Platform::Engine::Scene;

namespace {

// Each engine scene bears its value's name and has the value as build index.
void Register(Installer::SceneContexts& contexts, Scenes scene, Installer::SceneContent content) {
    contexts.Register(std::string(Json::EnumName(scene)), static_cast<int>(scene), std::move(content));
}

}  // namespace

void RegisterScenes(Installer::SceneContexts& contexts, const Installer::GameAssets& assets) {
    // This builder and the next hold `assets` by reference, so it must outlive any call made to
    // them after this function returns.
    Register(contexts, Scenes::Game, [&assets](Scene& s, SceneWiring& w) { BuildGameScene(s, w, assets); });
    Register(contexts, Scenes::WorldMap, [&assets](Scene& s, SceneWiring& w) { BuildWorldMapScene(s, w, assets); });
    // Raid and Attack share one builder, and only the interaction mode passed to it differs.
    Register(contexts, Scenes::Raid,
             [](Scene& s, SceneWiring& w) { BuildAttackScene(s, w, Model::InteractionMode::Raid); });
    Register(contexts, Scenes::Attack,
             [](Scene& s, SceneWiring& w) { BuildAttackScene(s, w, Model::InteractionMode::Attack); });
    Register(contexts, Scenes::Launch, &BuildLaunchScene);
    Register(contexts, Scenes::ViewFriend, &BuildViewFriendScene);
}

}  // namespace Vorn::Content
