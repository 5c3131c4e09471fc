#pragma once

namespace Vorn::Installer {
class SceneContexts;
struct GameAssets;
}  // namespace Vorn::Installer

namespace Vorn::Content {

// Registers the game's six scenes with their build indices: Game 0, WorldMap 1, Raid 2, Attack 3,
// Launch 4, ViewFriend 5.
void RegisterScenes(Installer::SceneContexts& contexts, const Installer::GameAssets& assets);

}  // namespace Vorn::Content
