/*
 * Leaves the scene without any input: Start launches a routine that waits one frame and then asks
 * the handler for Game, or logs a warning and stays if Init has not run.
 */
#include "launch/LaunchFlow.h"

#include "controller/ISceneTransitionHandler.h"
#include "platform/engine/Wait.h"
#include "platform/log/Log.h"

namespace Vorn::Content {

// Only the address is kept, so the handler must outlive the routine.
void LaunchFlow::Init(Controller::ISceneTransitionHandler& scenes) { _scenes = &scenes; }

void LaunchFlow::Start() {
    if (!_scenes) {
        Platform::Log::Warning("LaunchFlow: no scene switch wired; staying in Launch");
        return;
    }
    StartRoutine(MoveOn());
}

Platform::Engine::Routine LaunchFlow::MoveOn() {
    co_await Platform::Engine::NextFrame{};
    _scenes->SwitchToScene(Controller::Scenes::Game, false, false);
}

}  // namespace Vorn::Content
