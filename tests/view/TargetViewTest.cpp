/*
 * Checks the panel that shows the current opponent: name, picture and the most a raid can take.
 * The tests compare its texts with the target model and the payout calculator, then change the
 * target and look again. They also cover a disabled view, which must not react to the change
 * signal.
 */
#include "view/TargetView.h"

#include "controller/ITargetController.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "model/ITargetData.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "signals/TargetChanged.h"
#include "view/ResourceView.h"
#include "view/territory/TerritoryViewFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;

class TargetViewTest : public Testing::TerritoryViewFixture {
protected:
    // The base set-up comes first, since the scene and the services used below come from it. The
    // three widgets are assigned before Init, which fills them.
    void SetUp() override {
        TerritoryViewFixture::SetUp();
        GameObject& panel = Scene().CreateObject("Target");
        view = &panel.AddComponent<View::TargetView>();
        view->Name = &Scene().CreateObject("Name", &panel).AddComponent<Platform::Engine::Text>();
        view->Money = &Scene().CreateObject("Money", &panel).AddComponent<Platform::Engine::Text>();
        view->ProfilePicture = &Scene().CreateObject("Picture", &panel).AddComponent<Platform::Engine::Image>();
        view->Init(Get<Platform::Signals::SignalHub>(), Target(), Get<Controller::Balancing::IRaidPayoutCalculator>());
    }
    Model::ITargetData& Target() { return Get<Model::ITargetData>(); }
    // Worked out anew at each call with the app's own calculator and the view's coin format. Call
    // it after a target change, or the result belongs to the earlier opponent.
    std::string MaxRaid() {
        return View::ResourceView::CoinFormat(Get<Controller::Balancing::IRaidPayoutCalculator>().GetMaxTargetRaidPayout());
    }

    View::TargetView* view = nullptr;
};

TEST_F(TargetViewTest, ShowsTheTargetAndWhatARaidOnItCanTakeAtMost) {
    // A precondition: for an NPC the picture's name can be compared with the avatar name below.
    ASSERT_TRUE(Target().IsNPC());
    EXPECT_EQ(view->Name->GetText(), Target().Name());
    EXPECT_EQ(view->ProfilePicture->GetSprite()->Name(), Target().AvatarName());
    EXPECT_EQ(view->Money->GetText(), MaxRaid());
}

TEST_F(TargetViewTest, FollowsEveryTargetChangeWhileEnabledOnly) {
    Get<Controller::ITargetController>().NextTarget();  // a fresh opponent
    EXPECT_EQ(view->Name->GetText(), Target().Name());
    EXPECT_EQ(view->Money->GetText(), MaxRaid());

    view->SetEnabled(false);
    // Copied before the model changes, so the comparison further down is with what was really on
    // the panel.
    std::string shown = view->Name->GetText();
    Target().SetName("Someone Else");
    // The signal is fired by hand, because the point is whether the view listens to it while
    // disabled.
    Get<Platform::Signals::SignalHub>().Fire<Signals::TargetChanged>();
    EXPECT_EQ(view->Name->GetText(), shown);
    view->SetEnabled(true);
    // Fired again once the view is enabled, and now the name set earlier appears.
    Get<Platform::Signals::SignalHub>().Fire<Signals::TargetChanged>();
    EXPECT_EQ(view->Name->GetText(), "Someone Else");
}

}  // namespace
