/*
 * Passes login results on to the flow graph while the pop-up is showing, and offers that flow the
 * login and reward calls. The reward state is read from the model but written through the
 * controller. Until Init has stored the pointers, the queries answer false and the actions do
 * nothing.
 */
#include "view/ui/FacebookPopup.h"

#include "controller/LoginRewardController.h"
#include "controller/facebook/IFacebook.h"
#include "model/LoginReward.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookLogin.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/flow_graph/signals/FacebookPopupLogin.h"

namespace Vorn::View::UI {

void FacebookPopup::Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
                         Controller::LoginRewardController& rewardController, Model::LoginReward& reward) {
    _facebook = &facebook;
    _rewardController = &rewardController;
    _reward = &reward;
    _onLogin = signalBus.Subscribe<Signals::Facebook::FacebookLogin>([this](const Signals::Facebook::FacebookLogin& s) {
        // The subscription lasts while the pop-up is hidden, so logins made elsewhere arrive here
        // too and must not trigger its flow.
        if (!GetGameObject().ActiveInHierarchy()) return;
        // The record carries the outcome, so a failed attempt raises the signal as well, with
        // false.
        Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(LoginSignal,
                                                                    {FlowSignals::FacebookPopupLogin{s.LoggedIn}});
    });
}

bool FacebookPopup::RewardGiven() const { return _reward && _reward->RewardGiven(); }

bool FacebookPopup::IsLoggedIn() const { return _facebook && _facebook->IsLoggedIn(); }

void FacebookPopup::OnLoginClick() {
    if (_facebook) _facebook->Login();
}

// This only records that the reward was given; no payout happens here.
void FacebookPopup::OnRewarded() {
    if (_rewardController) _rewardController->SetRewardGiven(true);
}

}  // namespace Vorn::View::UI
