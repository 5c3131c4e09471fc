/*
 * Follows energy changes from the application to the flow signals raised by the view, and compares
 * the view's own answers with the controller and the model. A test changes the energy or fires the
 * application signal directly, then reads back from the recorder what was raised. Both signals are
 * defined on the flow hub in SetUp.
 */
#include "view/slot_machine/SpinView.h"

#include "SlotSceneFixture.h"
#include "controller/SpinController.h"
#include "model/IEnergy.h"
#include "signals/EnergyAmountChanged.h"
#include "view/flow_graph/signals/AdditionalSpins.h"
#include "view/flow_graph/signals/EnergyAmountChanged.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Vorn;
using Platform::FlowGraph::SignalDefinition;
using View::SlotMachine::SpinView;

class SpinViewTest : public Testing::SlotSceneFixture {
protected:
    void SetUp() override {
        view = &LoadView(&SpinView::Init, [](SpinView& v, auto&, Platform::FlowGraph::FlowSignalHub& hub) {
            v._energyAmountChangedSignal = &hub.Define<View::FlowSignals::EnergyAmountChanged>();
            v._additionalSpinsSignal = &hub.Define<View::FlowSignals::AdditionalSpins>();
        });
        // Ten energy leaves room for a later loss. Clearing comes last so that nothing raised
        // during setup ends up in the lists the tests compare exactly.
        App().Resolve<Controller::SpinController>().SetEnergy(10);
        recorder->Clear();
    }
    // Returns the numbers carried by the signals of that name, in the order they were raised. The
    // payload type is found by trying both records, and a raise that carries neither adds no
    // entry.
    std::vector<int32_t> Raised(const char* name) const {
        std::vector<int32_t> differences;
        for (const auto& raise : recorder->All()) {
            if (raise.name != name) continue;
            if (const auto* changed = raise.Payload<View::FlowSignals::EnergyAmountChanged>())
                differences.push_back(changed->difference);
            else if (const auto* gained = raise.Payload<View::FlowSignals::AdditionalSpins>())
                differences.push_back(gained->spins);
        }
        return differences;
    }

    SpinView* view = nullptr;
};

TEST_F(SpinViewTest, AGainRaisesBothEnergySignalsAndALossOnlyTheFirst) {
    auto& spins = App().Resolve<Controller::SpinController>();
    spins.Gain(5);
    spins.LooseEnergy(3);
    // Differences keep their sign: from 10 a gain of 5 gives 15, then a loss of 3 gives 12,
    // recorded as 5 and -3.
    EXPECT_EQ(Raised("EnergyAmountChanged"), (std::vector<int32_t>{5, -3}));
    EXPECT_EQ(Raised("AdditionalSpins"), (std::vector<int32_t>{5}));
}

TEST_F(SpinViewTest, AChangeOfZeroRaisesBoth) {
    // The spin controller never fires a change of 0 itself; the signal may still carry one.
    AppHub().Fire(Signals::EnergyAmountChanged{0});
    EXPECT_EQ(Raised("EnergyAmountChanged"), (std::vector<int32_t>{0}));
    EXPECT_EQ(Raised("AdditionalSpins"), (std::vector<int32_t>{0}));
}

TEST_F(SpinViewTest, AnswersWithTheEnergyAndTheTimeToTheNextRegeneration) {
    auto& spins = App().Resolve<Controller::SpinController>();
    // 70 is above the normal maximum, so the part beyond it counts as bonus; with a maximum of 50
    // that is 20.
    spins.SetEnergy(70);
    const int32_t max = App().Resolve<Model::IEnergy>().DefaultEnergyMaxAmount();
    EXPECT_EQ(view->CurrentEnergy(), 70);
    EXPECT_EQ(view->BonusEnergy(), 70 - max);
    EXPECT_FALSE(view->CanRegenerate());
    EXPECT_TRUE(view->CanSpin());
    spins.SetEnergy(3);
    EXPECT_TRUE(view->CanRegenerate());
    EXPECT_EQ(view->TimeSpanUntilRegen(), spins.TimeUntilPassiveRegen());
    // The controller's count is divided by 1000, so 1500 becomes 1.5.
    EXPECT_FLOAT_EQ(view->TimeUntilRegen(), static_cast<float>(spins.TimeUntilPassiveRegen().count()) / 1000.0f);
}

}  // namespace
