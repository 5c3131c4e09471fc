/*
 * Checks which energy changes lead to a toast. The tests change the energy through SpinController
 * and collect the ToastEvent signals that follow: one kind when no energy is left, another when
 * the maximum bet rises with the energy. Each test clears the list after setting its starting
 * energy, so only later toasts count.
 */
#include "controller/ToastController.h"

#include "controller/BetController.h"
#include "controller/SpinController.h"
#include "model/IBets.h"
#include "platform/signals/SignalHub.h"
#include "signals/ToastEvent.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Vorn;
using Model::Toasts;

// The app-wide composition, whose toast controller is made at start.
class ToastControllerTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        Start();
        _onToast = Get<Platform::Signals::SignalHub>().Subscribe<Signals::ToastEvent>(
            [this](const Signals::ToastEvent& e) { toasts.push_back(e.Toast); });
        // Resolved only so that it exists; the returned reference is not needed.
        Get<Controller::BetController>();  // made by the bet view of the Game scene
    }
    void TearDown() override { Stop(); }

    Controller::SpinController& Spins() { return Get<Controller::SpinController>(); }

    std::vector<Toasts> toasts;

private:
    Platform::Signals::Connection _onToast;
};

TEST_F(ToastControllerTest, EveryEnergyChangeThatLeavesNoEnergyShowsOneDrainedToast) {
    Spins().SetEnergy(3);
    toasts.clear();
    // Leaves 1 of 3, so nothing is drained yet.
    Spins().LooseEnergy(2);
    EXPECT_TRUE(toasts.empty());
    Spins().LooseEnergy(1);
    EXPECT_EQ(toasts, std::vector<Toasts>{Toasts::EnergyDrained});
    Spins().LooseEnergy(1);  // already empty: no change, no signal, no toast
    EXPECT_EQ(toasts.size(), 1u);
    Spins().SetEnergy(4);
    // Reaching zero by setting the energy counts just like losing it. The 4 set before is below
    // the step at 20, so no toast for a higher bet joins the list.
    Spins().SetEnergy(0);
    EXPECT_EQ(toasts, (std::vector<Toasts>{Toasts::EnergyDrained, Toasts::EnergyDrained}));
}

TEST_F(ToastControllerTest, ARisingMaximumBetShowsAToastAndAFallingOneDoesNot) {
    Spins().SetEnergy(60);  // steps 0/1, 20/2, 50/3, 100/5: the maximum is 3
    ASSERT_EQ(Get<Model::IBets>().MaxModificator(), 3);
    toasts.clear();
    // 120 passes the step at 100, so the maximum goes from 3 to 5 with one toast, though only one
    // step was crossed.
    Spins().SetEnergy(120);
    EXPECT_EQ(Get<Model::IBets>().MaxModificator(), 5);
    EXPECT_EQ(toasts, std::vector<Toasts>{Toasts::MaxBetModificatorChanged});
    // 30 lies between the steps at 20 and 50, which gives 2.
    Spins().SetEnergy(30);
    EXPECT_EQ(Get<Model::IBets>().MaxModificator(), 2);
    EXPECT_EQ(toasts.size(), 1u) << "a lowered maximum shows none";
}

}  // namespace
