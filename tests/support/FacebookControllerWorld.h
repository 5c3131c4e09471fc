#pragma once

#include "controller/facebook/FacebookController.h"
#include "controller/facebook/FacebookFriends.h"
#include "controller/facebook/FacebookSettings.h"
#include "model/FacebookId.h"
#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookFriendsUpdate.h"
#include "signals/facebook/FacebookInitialized.h"
#include "signals/facebook/FacebookLogin.h"
#include "signals/facebook/FacebookProfileSet.h"
#include "support/FacebookTestWorld.h"

#include <memory>

namespace Vorn::Testing {

// The social graph world with the game's Facebook wrapper over it, initialised (logged out).
class FacebookControllerWorld : public FacebookTestWorld {
protected:
    FacebookControllerWorld() {
        namespace FS = Vorn::Signals::Facebook;
        constexpr auto optional = Platform::Signals::Subscribers::Optional;
        hub.Declare<FS::FacebookInitialized>(optional);
        hub.Declare<FS::FacebookLogin>(optional);
        hub.Declare<FS::FacebookProfileSet>(optional);
        hub.Declare<FS::FacebookFriendsUpdate>(optional);
        friends = std::make_unique<Controller::Facebook::FacebookFriends>(hub, sdk);
        facebook = std::make_unique<Controller::Facebook::FacebookController>(hub, facebookId, *friends, sdk, settings);
        facebook->Initialize();
    }
    // Logs in through the wrapper (FacebookLogin fires, "fbid" is stored).
    void LogInThroughGame(const std::string& user) {
        // The outcome is set before Login, so the user who will answer is already chosen when the
        // request starts.
        sdk.Outcomes().LoginUserId = user;
        facebook->Login();
        Frames(6);
    }

    // Members are destroyed in reverse order: the controller goes before the friends object it was
    // given, and both go before the hub.
    Platform::Signals::SignalHub hub;
    Model::FacebookId facebookId;
    Controller::Facebook::FacebookSettings settings;
    std::unique_ptr<Controller::Facebook::FacebookFriends> friends;
    std::unique_ptr<Controller::Facebook::FacebookController> facebook;
};

}  // namespace Vorn::Testing
