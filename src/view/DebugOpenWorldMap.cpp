/*
 * Asks the scene handler for the world map when OnButton is called; before Init it logs a warning
 * and switches nothing.
 */
#include "view/DebugOpenWorldMap.h"

#include "controller/ISceneTransitionHandler.h"
#include "platform/log/Log.h"

void DebugOpenWorldMap::Init(Vorn::Controller::ISceneTransitionHandler& scenes) { _scenes = &scenes; }

void DebugOpenWorldMap::OnButton() {
    if (!_scenes) {
        Vorn::Platform::Log::Warning("DebugOpenWorldMap used before Init");
        return;
    }
    _scenes->SwitchToScene(Vorn::Controller::Scenes::WorldMap, false, false);
}
