#pragma once

#include "platform/signals/Connection.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Signals {
struct ExecuteAction;
}

namespace Vorn::Controller {

class FrenzyController;
class ISceneTransitionHandler;
class PaylineRewardController;

// Runs the effects of a combination when its feedback asks for them (ExecuteAction, Game scene):
// frenzy progress, the reward, the attack or raid scene of a three-of-a-kind and the frenzy
// threshold check of event combinations. One per visit of the Game scene.
class PaylineCombinationActionController {
public:
    PaylineCombinationActionController(Platform::Signals::SignalHub& signalBus,
                                       ISceneTransitionHandler& sceneTransitionHandler,
                                       FrenzyController& frenzyController,
                                       PaylineRewardController& paylineRewardController);

private:
    void ExecuteCombinationAction(const Signals::ExecuteAction& action);

    Platform::Signals::SignalHub& _signalBus;
    ISceneTransitionHandler& _sceneTransitionHandler;
    FrenzyController& _frenzyController;
    PaylineRewardController& _paylineRewardController;
    Platform::Signals::Connection _onExecuteAction;
};

}  // namespace Vorn::Controller
