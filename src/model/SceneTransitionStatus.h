#pragma once

#include "vocabulary/Scenes.h"

#include <cstdint>

namespace Vorn::Model {

// Where the last scene switch of the run came from and went to, and whether one is under way.
// App-wide for the whole run and not stored: a new run starts FromApp. Only the scene transition
// handler writes it; views read it.
class SceneTransitionStatus {
public:
    enum class States : int32_t {
        FromApp = 0,    // no switch of this run has arrived yet
        FromScene = 1,  // the current scene was entered through a switch
    };

    // The scene left by the last switch; Game (the first value) before any switch.
    Controller::Scenes FromScene() const { return _fromScene; }
    void SetFromScene(Controller::Scenes scene) { _fromScene = scene; }
    // The scene of the last switch; Game (the first value) before any switch.
    Controller::Scenes ToScene() const { return _toScene; }
    void SetToScene(Controller::Scenes scene) { _toScene = scene; }
    // A switch has begun and its scene has not finished loading.
    bool IsInTransition() const { return _isInTransition; }
    void SetIsInTransition(bool value) { _isInTransition = value; }
    States State() const { return _state; }
    void SetState(States state) { _state = state; }
    // The last switch was made right after a level-up.
    bool IsAfterLevelUp() const { return _isAfterLevelUp; }
    void SetIsAfterLevelUp(bool value) { _isAfterLevelUp = value; }

private:
    Controller::Scenes _fromScene = Controller::Scenes::Game;
    Controller::Scenes _toScene = Controller::Scenes::Game;
    bool _isInTransition = false;
    States _state = States::FromApp;
    bool _isAfterLevelUp = false;
};

}  // namespace Vorn::Model
