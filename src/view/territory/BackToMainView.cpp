/*
 * Sends the player back to the Game scene through the scene handler kept by Init; a call before
 * Init only logs a warning.
 */
#include "view/territory/BackToMainView.h"

#include "controller/ISceneTransitionHandler.h"
#include "platform/log/Log.h"

namespace Vorn::View::Territory {

void BackToMainView::Init(Controller::ISceneTransitionHandler& scenes) { _scenes = &scenes; }

void BackToMainView::GoBackToMain() {
    if (!_scenes) {
        Platform::Log::Warning("BackToMainView used before Init");
        return;
    }
    _scenes->SwitchToScene(Controller::Scenes::Game, false, false);
}

}  // namespace Vorn::View::Territory
