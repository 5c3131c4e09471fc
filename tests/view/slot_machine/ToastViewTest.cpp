#include "view/slot_machine/ToastView.h"

#include "SlotSceneFixture.h"
#include "controller/BetController.h"
#include "controller/SpinController.h"
#include "model/IBets.h"
#include "model/InteractionMode.h"
#include "signals/AttackToast.h"
#include "signals/ToastEvent.h"
#include "signals/ViewTerritoryToast.h"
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
            view._maxBetModificatorToast = &hub.Define("MaxBetModificatorToast", SignalDefinition::Types<int32_t>());
            view._attackToast = &hub.Define(
                "AttackToast", SignalDefinition::Types<Model::InteractionMode, std::string, int64_t, Model::Picture>());
            view._viewTerritoryToast = &hub.Define("ViewTerritoryToast", SignalDefinition::Types<std::string>());
        });
        recorder->Clear();
    }
};

TEST_F(ToastViewTest, TheRulesToastsReachTheFlows) {
    App().Resolve<Controller::BetController>();
    auto& spins = App().Resolve<Controller::SpinController>();
    spins.SetEnergy(60);
    recorder->Clear();
    spins.SetEnergy(120);  // the maximum bet rises from 3 to 5
    ASSERT_EQ(recorder->Count("MaxBetModificatorToast"), 1);
    EXPECT_EQ(std::any_cast<int32_t>(recorder->Last("MaxBetModificatorToast")->args.at(0)), 5);

    spins.SetEnergy(0);
    EXPECT_EQ(recorder->Count("EnergyDrainedToast"), 1);
    EXPECT_TRUE(recorder->Last("EnergyDrainedToast")->args.empty());
}

TEST_F(ToastViewTest, AttacksAndVisitsAreToastedWithWhoDidIt) {
    AppHub().Fire(Signals::AttackToast{Model::InteractionMode::Raid, "Vinnie", 2500, nullptr});
    AppHub().Fire(Signals::ViewTerritoryToast{"Rosa"});
    ASSERT_EQ(recorder->Names(), (std::vector<std::string>{"AttackToast", "ViewTerritoryToast"}));
    const auto& attack = recorder->Last("AttackToast")->args;
    EXPECT_EQ(std::any_cast<Model::InteractionMode>(attack.at(0)), Model::InteractionMode::Raid);
    EXPECT_EQ(std::any_cast<std::string>(attack.at(1)), "Vinnie");
    EXPECT_EQ(std::any_cast<int64_t>(attack.at(2)), 2500);
    EXPECT_EQ(std::any_cast<Model::Picture>(attack.at(3)), nullptr);
    EXPECT_EQ(std::any_cast<std::string>(recorder->Last("ViewTerritoryToast")->args.at(0)), "Rosa");
}

}  // namespace
