/*
 * Checks how the shields panel picks one of two object sets from the maximum and shows as many
 * objects as there are shields. The fixture boots the app, sets level and amount in the models and
 * then loads the panel. Later changes go through the shield controller or a fired signal, so the
 * tests also see that the panel follows them.
 */
#include "view/ShieldsPanelView.h"

#include "controller/ShieldController.h"
#include "model/IShields.h"
#include "model/ITerritoryLevel.h"
#include "platform/engine/scene/GameObject.h"
#include "signals/MaxShieldsAmountChanged.h"
#include "view/slot_machine/SlotSceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Vorn;
using View::ShieldsPanelView;

// A three-shield and a four-shield set of their own, so that each set's objects can be told apart.
class ShieldsPanelViewTest : public Testing::SlotSceneFixture {
protected:
    // The scene's territory sets the maximum from the level's bracket: levels 3 to 7 allow three
    // shields, from 8 on four.
    void LoadPanel(int32_t level, int32_t amount) {
        // Level and amount are set before the panel is loaded, so its first display already has to
        // reflect them.
        Boot();
        App().Resolve<Model::ITerritoryLevel>().SetLevel(level);
        App().Resolve<Model::IShields>().SetAmount(amount);
        // The callback fills both sets for the view. The new objects start active, so a hidden one
        // was hidden by the panel.
        panel = &LoadView(&ShieldsPanelView::Init, [this](ShieldsPanelView& view, Platform::Engine::GameObject& o, auto&) {
            for (int i = 0; i < 3; ++i) view._threeShieldsObjects.push_back(&Make(o, "Three" + std::to_string(i)));
            for (int i = 0; i < 4; ++i) view._fourShieldsObjects.push_back(&Make(o, "Four" + std::to_string(i)));
        });
    }
    Platform::Engine::GameObject& Make(Platform::Engine::GameObject& parent, const std::string& name) {
        return parent.GetScene().CreateObject(name, &parent);
    }
    // Reads each object's own active flag, in list order, so that a whole set can be compared in
    // one line.
    static std::vector<bool> Shown(const std::vector<Platform::Engine::GameObject*>& set) {
        std::vector<bool> shown;
        for (auto* object : set) shown.push_back(object->ActiveSelf());
        return shown;
    }
    void SetShields(int32_t amount) { App().Resolve<Controller::ShieldController>().SetShields(amount); }
    // Writes the maximum straight to the model, past the level's bracket, and fires the change
    // signal by hand so that the panel hears of it.
    void SetMax(int32_t max) {
        App().Resolve<Model::IShields>().SetMax(max);
        AppHub().Fire<Signals::MaxShieldsAmountChanged>();
    }

    ShieldsPanelView* panel = nullptr;
};

TEST_F(ShieldsPanelViewTest, FourShieldsHoldingTwoShowTheFirstTwoOfTheFourSet) {
    LoadPanel(8, 2);
    ASSERT_EQ(App().Resolve<Model::IShields>().Max(), 4);
    // Addresses are compared, which proves that the panel returns the set itself and not an equal
    // copy.
    EXPECT_EQ(&panel->ShieldObjects(), &panel->_fourShieldsObjects);
    // Amount 2 of 4: indexes 0 and 1 are shown, 2 and 3 are hidden.
    EXPECT_EQ(Shown(panel->_fourShieldsObjects), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Shown(panel->_threeShieldsObjects), (std::vector<bool>{true, true, true})) << "the other set is left alone";
}

TEST_F(ShieldsPanelViewTest, UpToThreeShieldsUseTheThreeSetAndFollowTheAmount) {
    LoadPanel(3, 1);
    ASSERT_EQ(App().Resolve<Model::IShields>().Max(), 3);
    EXPECT_EQ(&panel->ShieldObjects(), &panel->_threeShieldsObjects);
    EXPECT_EQ(Shown(panel->_threeShieldsObjects), (std::vector<bool>{true, false, false}));
    // From 1 to 3 and then to 0 covers showing more, hiding all, and both ends of the range.
    SetShields(3);
    EXPECT_EQ(Shown(panel->_threeShieldsObjects), (std::vector<bool>{true, true, true}));
    SetShields(0);
    EXPECT_EQ(Shown(panel->_threeShieldsObjects), (std::vector<bool>{false, false, false}));
}

TEST_F(ShieldsPanelViewTest, ObjectsBeyondTheMaximumAreLeftAsTheyAre) {
    LoadPanel(8, 4);
    ASSERT_EQ(Shown(panel->_fourShieldsObjects), (std::vector<bool>{true, true, true, true}));
    SetMax(2);  // two or three shields: the three set; a smaller maximum keeps the rest as shown
    SetShields(1);
    // With a maximum of 2 only indexes 0 and 1 are touched: amount 1 shows the first and hides the
    // second. The third is outside the range and keeps the active state it was made with.
    EXPECT_EQ(Shown(panel->_threeShieldsObjects), (std::vector<bool>{true, false, true}));
    // The panel has moved to the other set and leaves this one as it last showed it.
    EXPECT_EQ(Shown(panel->_fourShieldsObjects), (std::vector<bool>{true, true, true, true}));
}

}  // namespace
