/*
 * Answers scene queries and switch requests from the handler and status that Init stores. Each
 * public call first goes through IsWired, which logs the call's name and makes it fall back to a
 * harmless answer.
 */
#include "view/SceneTransitionHandlerView.h"

#include "controller/ISceneTransitionHandler.h"
#include "model/SceneTransitionStatus.h"
#include "platform/log/Log.h"

void SceneTransitionHandlerView::Init(Vorn::Controller::ISceneTransitionHandler& handler,
                                      Vorn::Model::SceneTransitionStatus& status) {
    _handler = &handler;
    _status = &status;
}

bool SceneTransitionHandlerView::IsWired(const char* operation) const {
    if (_handler && _status) return true;
    Vorn::Platform::Log::Warning("SceneTransitionHandlerView.{0} before Init", operation);
    return false;
}

bool SceneTransitionHandlerView::IsInTransition() const {
    // The && keeps the handler from being touched while it is null; before Init the answer is
    // false.
    return IsWired("IsInTransition") && _handler->IsInTransition();
}

Vorn::Controller::Scenes SceneTransitionHandlerView::LastFromScene() const {
    // Before Init this answers Game, which looks the same as having really come from there.
    return IsWired("LastFromScene") ? _status->FromScene() : Vorn::Controller::Scenes::Game;
}

bool SceneTransitionHandlerView::SwitchToScene(Vorn::Controller::Scenes scene) {
    return IsWired("SwitchToScene") && _handler->SwitchToScene(scene, false, false);
}
