/*
 * Checks that toasts caused by the game rules, and those fired as application signals, come out as
 * flow signals with the right content. SetUp defines four flow signals: three carry a typed
 * record, while the drained-energy one is defined by name alone. The recorder is emptied after
 * loading, so counts start at zero.
 */
#include "view/slot_machine/ToastView.h"

#include "SlotSceneFixture.h"
#include "controller/BetController.h"
#include "controller/SpinController.h"
#include "model/IBets.h"
#include "model/InteractionMode.h"
#include "signals/AttackToast.h"
#include "signals/ToastEvent.h"
#include "signals/ViewTerritoryToast.h"
#include "view/flow_graph/signals/AttackToast.h"
#include "view/flow_graph/signals/MaxBetModificatorToast.h"
#include "view/flow_graph/signals/ViewTerritoryToast.h"
#include "vocabulary/Picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace Vorn;
using Platform::FlowGraph::SignalDefinition;
using View::SlotMachine::ToastView;

class ToastViewTest : public Testing::SlotSceneFixture {
protected:
    void SetUp() override {
        LoadView(&ToastView::Init, [](ToastView& view, auto&, Platform::FlowGraph::FlowSignalHub& hub) {
            view._energyDrainedToast = &hub.Define("EnergyDrainedToast");
            view._maxBetModificatorToast = &hub.Define<View::FlowSignals::MaxBetModificatorToast>();
            view._attackToast = &hub.Define<View::FlowSignals::AttackToast>();
            view._viewTerritoryToast = &hub.Define<View::FlowSignals::ViewTerritoryToast>();
        });
        recorder->Clear();
    }
};

TEST_F(ToastViewTest, TheRulesToastsReachTheFlows) {
    // The returned controller is not used; resolving it makes sure it exists before the energy
    // changes that move the maximum bet.
    App().Resolve<Controller::BetController>();
    auto& spins = App().Resolve<Controller::SpinController>();
    spins.SetEnergy(60);
    // Drops whatever the step up to 60 raised, so the count below covers the step from 60 to 120
    // alone.
    recorder->Clear();
    spins.SetEnergy(120);  // the maximum bet rises from 3 to 5
    // Asserted rather than expected, because the next check dereferences the last recorded signal.
    ASSERT_EQ(recorder->Count("MaxBetModificatorToast"), 1);
    EXPECT_EQ(
        recorder->Last("MaxBetModificatorToast")->Payload<View::FlowSignals::MaxBetModificatorToast>()->maxModificator,
        5);

    spins.SetEnergy(0);
    EXPECT_EQ(recorder->Count("EnergyDrainedToast"), 1);
    EXPECT_TRUE(recorder->Last("EnergyDrainedToast")->args.empty());
}

TEST_F(ToastViewTest, AttacksAndVisitsAreToastedWithWhoDidIt) {
    AppHub().Fire(Signals::AttackToast{Model::InteractionMode::Raid, "Vinnie", 2500, nullptr});
    AppHub().Fire(Signals::ViewTerritoryToast{"Rosa"});
    // Comparing the whole list of names checks the order, rules out extra signals, and guarantees
    // that both lookups below find one.
    ASSERT_EQ(recorder->Names(), (std::vector<std::string>{"AttackToast", "ViewTerritoryToast"}));
    const auto* attack = recorder->Last("AttackToast")->Payload<View::FlowSignals::AttackToast>();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->mode, Model::InteractionMode::Raid);
    EXPECT_EQ(attack->name, "Vinnie");
    EXPECT_EQ(attack->coins, 2500);
    EXPECT_EQ(attack->picture, nullptr);
    EXPECT_EQ(recorder->Last("ViewTerritoryToast")->Payload<View::FlowSignals::ViewTerritoryToast>()->name, "Rosa");
}

}  // namespace
