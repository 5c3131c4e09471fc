/*
 * Checks the panel that shows whom the player attacks, and its switch for keeping the shown
 * territory as it is. The target's data is shared, while the characters and the level belong to
 * the fixture and are filled by its own target data controller. That controller copies from the
 * target on a change signal as long as refreshing is enabled, and the view's SetEnabled controls
 * this.
 */
#include "view/territory/TerritoryTargetView.h"

#include "TerritoryViewFixture.h"
#include "controller/AttackController.h"
#include "controller/ICoinController.h"
#include "controller/ITargetController.h"
#include "controller/TargetDataController.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "model/FriendCharacters.h"
#include "model/FriendTerritoryLevel.h"
#include "model/IBets.h"
#include "model/ITargetData.h"
#include "model/api/IFriendsData.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "signals/TargetChanged.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Vorn;

// The target panel of an attack scene, over the scene's copy of the target's territory.
class TerritoryTargetViewTest : public Testing::TerritoryViewFixture {
protected:
    void SetUp() override {
        TerritoryViewFixture::SetUp();
        // Created before the view's Init, which receives it together with the same characters and
        // level objects.
        targetData = std::make_unique<Controller::TargetDataController>(Target(), characters, level, Hub());
        attack = std::make_unique<Controller::AttackController>(
            Hub(), transitions, Get<Controller::ITargetController>(), Target(),
            Get<Controller::Balancing::IRaidPayoutCalculator>(), Get<Controller::ICoinController>(),
            Get<Model::IBets>(), Model::InteractionMode::Attack);
        auto& object = Scene().CreateObject("Target");
        view = &object.AddComponent<View::Territory::TerritoryTargetView>();
        view->_nameText = &Scene().CreateObject("Name", &object).AddComponent<Platform::Engine::Text>();
        view->_shieldsText = &Scene().CreateObject("Shields", &object).AddComponent<Platform::Engine::Text>();
        view->_picture = &Scene().CreateObject("Picture", &object).AddComponent<Platform::Engine::Image>();
        view->Init(Hub(), *targetData, *attack, characters, level, Target(), Get<Model::Api::IFriendsData>());
    }
    Platform::Signals::SignalHub& Hub() { return Get<Platform::Signals::SignalHub>(); }
    Model::ITargetData& Target() { return Get<Model::ITargetData>(); }

    // The scene's own copy of the territory. It is declared before the controllers that are built
    // with it, so it is destroyed after them.
    Model::FriendCharacters characters;
    Model::FriendTerritoryLevel level;
    Testing::RecordingSceneTransitions transitions;
    std::unique_ptr<Controller::TargetDataController> targetData;
    std::unique_ptr<Controller::AttackController> attack;
    View::Territory::TerritoryTargetView* view = nullptr;
};

TEST_F(TerritoryTargetViewTest, ShowsWhoIsAttacked) {
    EXPECT_EQ(view->_nameText->GetText(), Target().Name());
    // The panel shows the bare number of shields, without a maximum.
    EXPECT_EQ(view->_shieldsText->GetText(), std::to_string(Target().Shields()));
    EXPECT_EQ(view->_picture->GetSprite()->Name(), Target().AvatarName());
}

TEST_F(TerritoryTargetViewTest, WhileSwitchedOffATargetChangeLeavesTheShownTerritoryAlone) {
    // Copy and target must agree at the start, otherwise the difference checked below would prove
    // nothing.
    ASSERT_EQ(level.Level(), Target().Level());
    view->SetEnabled(false);
    EXPECT_FALSE(targetData->EnableRefresh());
    // Picks a level that surely differs from the current one: 0 becomes 1, and any other level
    // becomes 0.
    Target().SetLevel(Target().Level() == 0 ? 1 : 0);
    Hub().Fire<Signals::TargetChanged>();
    EXPECT_NE(level.Level(), Target().Level());
    view->SetEnabled(true);
    // The signal is fired again because the first one was ignored while switched off; the check
    // covers a refresh by this second signal after enabling.
    Hub().Fire<Signals::TargetChanged>();
    EXPECT_EQ(level.Level(), Target().Level());
}

}  // namespace
