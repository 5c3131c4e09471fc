#pragma once

#include "platform/engine/scene/Component.h"

#include <cstdint>

namespace Vorn::Model {
class ITerritoryLevel;
class SceneTransitionStatus;
}
namespace Vorn::Controller {
class ICharacterUpgrade;
class ILevelController;
class ISceneTransitionHandler;
}

namespace Vorn::View::Territory {

// The level-up flow graph's handle: the territory level, whether it is the last one, whether the
// scene was entered right after a level-up, and the level-up itself, which opens the world map.
class LevelView final : public Platform::Engine::Component {
public:
    void Init(Controller::ICharacterUpgrade& upgrade, Controller::ISceneTransitionHandler& scenes,
              Model::SceneTransitionStatus& status, Model::ITerritoryLevel& level,
              Controller::ILevelController& levels);

    int32_t CurrentLevel() const;
    bool IsMaxLevel() const;
    bool IsAfterLevelUp() const;
    // Moves on to the next territory and opens the world map with the level-up flag set. While
    // the territory is not complete the level-up is refused (logged) and the map is not opened:
    // it would show an unlock that did not happen.
    void FinishLevelUp();

private:
    Controller::ICharacterUpgrade* _upgrade = nullptr;
    Controller::ISceneTransitionHandler* _scenes = nullptr;
    Model::SceneTransitionStatus* _status = nullptr;
    Model::ITerritoryLevel* _level = nullptr;
    Controller::ILevelController* _levels = nullptr;
};

}  // namespace Vorn::View::Territory
