#pragma once

#include <string>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class ViewFriendId;
}

namespace Vorn::Controller {

class ISceneTransitionHandler;
class ITargetController;

// Opens a friend's territory in the view-friend scene (from the leaderboard).
class ViewFriendController {
public:
    ViewFriendController(Platform::Signals::SignalHub& signalBus, ISceneTransitionHandler& scenes,
                         Model::ViewFriendId& viewFriendId, ITargetController& targets);

    // Fires ViewFriend, remembers the friend, makes it the current target and switches to the
    // ViewFriend scene. An empty id is refused with a warning.
    void ViewFriend(const std::string& facebookId);

private:
    Platform::Signals::SignalHub& _signalBus;
    ISceneTransitionHandler& _scenes;
    Model::ViewFriendId& _viewFriendId;
    ITargetController& _targets;
};

}  // namespace Vorn::Controller
