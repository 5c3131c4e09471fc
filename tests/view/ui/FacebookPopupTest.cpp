// The Facebook pop-up: its login signal reaches the flow only while the pop-up is open, and the
// one-time reward flag.
#include "view/flow_graph/signals/FacebookPopupLogin.h"
#include "view/ui/FacebookPopup.h"

#include "controller/LoginRewardController.h"
#include "model/LoginReward.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/SignalRecorder.h"
#include "platform/signals/SignalHub.h"
#include "signals/facebook/FacebookLogin.h"
#include "support/StubFacebook.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

#include <any>

namespace Vorn::View::UI {
namespace {

// Runs the pop-up component in a headless scene, with a stub standing in for Facebook. A
// FacebookLogin fired on the hub passes through the pop-up to its LoginSignal, and the recorder on
// the same flow hub shows what came out. The reward test goes from the pop-up through the
// controller, which shares one LoginReward with it.
class FacebookPopupTest : public Testing::StoreFixture {
protected:
    FacebookPopupTest() {
        hub.Declare<Signals::Facebook::FacebookLogin>();
        popup = &engine.Scenes().ActiveScene().CreateObject("FacebookLogin").AddComponent<FacebookPopup>();
        // The flow signal is wired before Init, and FacebookLogin is already declared on the hub
        // by the time the pop-up receives it.
        popup->LoginSignal = &flows.Define<View::FlowSignals::FacebookPopupLogin>();
        popup->Init(hub, facebook, rewards, reward);
    }

    Platform::Engine::HeadlessBackend backend{540, 960};
    Platform::Engine::Engine engine{backend};
    Platform::Signals::SignalHub hub;
    Platform::FlowGraph::FlowSignalHub flows;
    Platform::FlowGraph::SignalRecorder recorder{flows};
    Testing::StubFacebook facebook;
    Model::LoginReward reward;
    Controller::LoginRewardController rewards{reward};
    FacebookPopup* popup = nullptr;
};

TEST_F(FacebookPopupTest, TheLoginReachesTheFlowOnlyWhileThePopUpIsOpen) {
    popup->OnLoginClick();
    EXPECT_EQ(facebook.logins, 1);
    // The test fires the login result itself after the click; a count of exactly 1 shows that the
    // click alone sent nothing to the flow.
    hub.Fire(Signals::Facebook::FacebookLogin{true, "me"});
    ASSERT_EQ(recorder.Count("FacebookPopupLogin"), 1);
    EXPECT_TRUE(recorder.Last("FacebookPopupLogin")->Payload<View::FlowSignals::FacebookPopupLogin>()->loggedIn);
    hub.Fire(Signals::Facebook::FacebookLogin{false, ""});
    EXPECT_FALSE(recorder.Last("FacebookPopupLogin")->Payload<View::FlowSignals::FacebookPopupLogin>()->loggedIn);

    popup->GetGameObject().SetActive(false);
    hub.Fire(Signals::Facebook::FacebookLogin{true, "me"});
    // Still 2, from the true and the false login above: the third was fired while the object was
    // inactive.
    EXPECT_EQ(recorder.Count("FacebookPopupLogin"), 2);
}

TEST_F(FacebookPopupTest, TheRewardIsGivenOnce) {
    EXPECT_FALSE(popup->RewardGiven());
    popup->OnRewarded();
    EXPECT_TRUE(popup->RewardGiven());
    EXPECT_FALSE(rewards.CanBeRewarded());
    EXPECT_EQ(popup->IsLoggedIn(), facebook.loggedIn);
}

}  // namespace
}  // namespace Vorn::View::UI
