/*
 * Checks what viewing a friend sets off: a signal, the stored id, a new target and one scene
 * switch. The recording target controller and the recording scene transitions keep the calls they
 * get, so the effects are read back from lists. An empty id ends in a warning and no further
 * switch.
 */
#include "controller/ViewFriendController.h"

#include "controller/ITargetController.h"
#include "model/ViewFriendId.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/ViewFriend.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vorn;

class RecordingTargets final : public Controller::ITargetController {
public:
    void NextTarget() override { calls.push_back("next"); }
    void RefreshTarget(std::function<void()>) override { calls.push_back("refresh"); }
    void SetFriendTarget(const std::string& id) override { calls.push_back("target " + id); }
    std::vector<std::string> calls;
};

TEST(ViewFriendControllerTest, AnnouncesRemembersTargetsAndSwitches) {
    Platform::Signals::SignalHub hub;
    hub.Declare<Signals::ViewFriend>();
    std::vector<std::string> order;
    Testing::RecordingSceneTransitions scenes;
    Model::ViewFriendId viewed;
    RecordingTargets targets;
    // Reads the stored id while the signal is being delivered; the empty quotes expected below
    // show that the signal comes before the id is stored.
    auto connection = hub.Subscribe<Signals::ViewFriend>([&](const Signals::ViewFriend& s) {
        order.push_back("signal " + s.facebookId + " stored '" + viewed.FacebookId() + "'");
    });
    Controller::ViewFriendController controller(hub, scenes, viewed, targets);

    controller.ViewFriend("fb3");
    EXPECT_EQ(order, std::vector<std::string>{"signal fb3 stored ''"});
    EXPECT_EQ(viewed.FacebookId(), "fb3");
    EXPECT_EQ(targets.calls, std::vector<std::string>{"target fb3"});
    EXPECT_EQ(scenes.switches,
              (std::vector<Testing::RecordingSceneTransitions::Switch>{{Controller::Scenes::ViewFriend, false, false}}));

    // Created only now, so the count covers just the refused call.
    Platform::LogCapture log;
    controller.ViewFriend("");
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Cannot view a friend without an id"), 1);
    // Still the single switch made for fb3.
    EXPECT_EQ(scenes.switches.size(), 1u);
}

}  // namespace
