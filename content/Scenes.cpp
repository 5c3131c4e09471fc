#include "Scenes.h"

#include "installer/SceneContexts.h"

namespace Vorn::Content {

void RegisterScenes(Installer::SceneContexts&, const Installer::GameAssets&) {}

}  // namespace Vorn::Content
