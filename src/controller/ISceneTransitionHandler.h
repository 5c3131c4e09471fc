#pragma once

#include "vocabulary/Scenes.h"

namespace Vorn::Controller {

// The only way to change scenes.
class ISceneTransitionHandler {
public:
    virtual ~ISceneTransitionHandler() = default;
    // A switch has begun and its scene has not finished loading.
    virtual bool IsInTransition() const = 0;
    // Starts a switch to scene; false when none was started (one is running already, or scene is
    // the current one and canSwitchToIdentity is false).
    virtual bool SwitchToScene(Scenes scene, bool isAfterLevelUp, bool canSwitchToIdentity) = 0;
};

}  // namespace Vorn::Controller
