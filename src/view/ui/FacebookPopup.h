#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class LoginReward;
}
namespace Vorn::Controller {
class LoginRewardController;
}
namespace Vorn::Controller::Facebook {
class IFacebook;
}

namespace Vorn::View::UI {

// The Facebook login pop-up with its one-time reward for connecting.
class FacebookPopup final : public Platform::Engine::Component {
public:
    // Editor field: raised globally with (bool loggedIn) after each login attempt, while the
    // pop-up is open.
    const Platform::FlowGraph::SignalDefinition* LoginSignal = nullptr;

    void Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
              Controller::LoginRewardController& rewardController, Model::LoginReward& reward);

    bool RewardGiven() const;
    bool IsLoggedIn() const;
    void OnLoginClick();
    // The login reward has been paid.
    void OnRewarded();

private:
    Controller::Facebook::IFacebook* _facebook = nullptr;
    Controller::LoginRewardController* _rewardController = nullptr;
    Model::LoginReward* _reward = nullptr;
    Platform::Signals::Connection _onLogin;
};

}  // namespace Vorn::View::UI
