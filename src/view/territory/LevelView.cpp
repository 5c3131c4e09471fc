/*
 * Answers the level-up flow's questions from the models kept by Init and carries out the level-up.
 * The three queries may be called before Init and then give 0 or false, while FinishLevelUp logs a
 * warning and stops.
 */
#include "view/territory/LevelView.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/ILevelController.h"
#include "controller/ISceneTransitionHandler.h"
#include "model/ITerritoryLevel.h"
#include "model/SceneTransitionStatus.h"
#include "platform/log/Log.h"

namespace Vorn::View::Territory {

void LevelView::Init(Controller::ICharacterUpgrade& upgrade, Controller::ISceneTransitionHandler& scenes,
                     Model::SceneTransitionStatus& status, Model::ITerritoryLevel& level,
                     Controller::ILevelController& levels) {
    _upgrade = &upgrade;
    _scenes = &scenes;
    _status = &status;
    _level = &level;
    _levels = &levels;
}

int32_t LevelView::CurrentLevel() const { return _level ? _level->Level() : 0; }

bool LevelView::IsMaxLevel() const { return _levels && _levels->IsMaxLevel(); }

bool LevelView::IsAfterLevelUp() const { return _status && _status->IsAfterLevelUp(); }

void LevelView::FinishLevelUp() {
    // One pointer stands for all five, since Init sets them together.
    if (!_upgrade) {
        Platform::Log::Warning("LevelView used before Init");
        return;
    }
    // Asked before NextLevel, because after a successful step the current level is already the
    // next one.
    bool complete = _upgrade->IsCurrentLevelComplete();
    _upgrade->NextLevel();  // refuses, with its error line, an incomplete territory
    if (!complete) return;
    _scenes->SwitchToScene(Controller::Scenes::WorldMap, true, false);
}

}  // namespace Vorn::View::Territory
