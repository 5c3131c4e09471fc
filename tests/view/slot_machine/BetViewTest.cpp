/*
 * Checks how the bet button walks through the allowed bets and how often the view raises its two
 * flow signals. Energy set through the spin controller decides the maximum bet, and the view
 * reports both the maximum and the current bet.
 */
#include "view/slot_machine/BetView.h"

#include "SlotSceneFixture.h"
#include "controller/BetController.h"
#include "controller/SpinController.h"
#include "model/IBets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Vorn;
using View::SlotMachine::BetView;

class BetViewTest : public Testing::SlotSceneFixture {
protected:
    void SetUp() override {
        bet = &LoadView(&BetView::Init, [](BetView& view, auto&, Platform::FlowGraph::FlowSignalHub& hub) {
            view._betModificatorChanged = &hub.Define("BetModificatorChanged");
            view._betMaxModificatorChanged = &hub.Define("BetMaxModificatorChanged");
        });
    }
    BetView* bet = nullptr;
};

TEST_F(BetViewTest, TheButtonStepsDownAndWrapsToTheHighestAllowedBet) {
    // Steps 0/1, 20/2, 50/3, 100/5: with 60 energy the maximum is 3 and the bet is lifted to it.
    App().Resolve<Controller::SpinController>().SetEnergy(60);
    EXPECT_EQ(bet->MaxModificator(), 3);
    EXPECT_EQ(bet->CurrentModificator(), 3);
    EXPECT_EQ(recorder->Count("BetMaxModificatorChanged"), 1);
    std::vector<int> seen;
    for (int press = 0; press < 4; ++press) {
        // The prediction has to be read before the press, since the press moves the bet on.
        const int next = bet->NextModificator();
        bet->SetNextModificator();
        EXPECT_EQ(bet->CurrentModificator(), next);
        seen.push_back(bet->CurrentModificator());
    }
    // From 3 the presses give 2 and 1, then wrap to 3 and go on to 2. The wrap stops at 3, not 5,
    // because 60 energy lies below the step at 100.
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 3, 2}));
    EXPECT_EQ(recorder->Count("BetModificatorChanged"), 5) << "the lift to 3 and every press";
}

}  // namespace
