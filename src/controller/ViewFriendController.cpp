/*
 * Passes one friend's id to the parts that need it and then asks for the scene change. The id goes
 * out as a signal first, then into the model and the target controller. An empty id returns before
 * any of these is touched.
 */
#include "controller/ViewFriendController.h"

#include "controller/ISceneTransitionHandler.h"
#include "controller/ITargetController.h"
#include "model/ViewFriendId.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/ViewFriend.h"

namespace Vorn::Controller {

ViewFriendController::ViewFriendController(Platform::Signals::SignalHub& signalBus, ISceneTransitionHandler& scenes,
                                           Model::ViewFriendId& viewFriendId, ITargetController& targets)
    : _signalBus(signalBus), _scenes(scenes), _viewFriendId(viewFriendId), _targets(targets) {}

void ViewFriendController::ViewFriend(const std::string& facebookId) {
    if (facebookId.empty()) {
        Platform::Log::Warning("Cannot view a friend without an id");
        return;
    }
    Signals::ViewFriend signal;
    signal.facebookId = facebookId;
    _signalBus.Fire(signal);
    // Id and target are set before the switch, so the new scene can rely on both.
    _viewFriendId.SetFacebookId(facebookId);
    _targets.SetFriendTarget(facebookId);
    _scenes.SwitchToScene(Scenes::ViewFriend, false, false);
}

}  // namespace Vorn::Controller
