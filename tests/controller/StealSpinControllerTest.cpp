// Stealing spins and their cooldowns, through the real app-wide composition.
#include "controller/StealSpinController.h"

#include "controller/SpinController.h"
#include "model/StealSpinModel.h"
#include "platform/signals/SignalHub.h"
#include "signals/SpinsStolen.h"
#include "support/AppFixture.h"
#include "vocabulary/FriendListEntry.h"

namespace {

using namespace Vorn;
using Controller::Facebook::FriendListEntry;

// Runs the stealing rule end to end and reads its results back from the spin amount, the model's
// entries, the store, the log and a count of SpinsStolen. SetUp puts 5 spins and a 3600 second
// cooldown into the assets before Start, because the model reads them when it is created. It
// subscribes only afterwards, once the signal hub can be resolved. Cooldowns are measured against
// the fixture's manual clock, which Now turns from milliseconds into the seconds that the entries
// use.
class StealSpinControllerTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        assets->StealSpinVariables = {5, 3600};
        Start();
        _stolen = Get<Platform::Signals::SignalHub>().Subscribe<Signals::SpinsStolen>([this] { ++stolen; });
    }
    Controller::StealSpinController& Steal() { return Get<Controller::StealSpinController>(); }
    double Now() const { return clock.NowMilliseconds() / 1000.0; }

    int stolen = 0;

private:
    // Declared after the counter, so it is destroyed before the counter its callback writes to.
    Platform::Signals::Connection _stolen;
};

TEST_F(StealSpinControllerTest, ModelTakesItsVariablesAtCreation) {
    EXPECT_EQ(Get<Model::StealSpinModel>().SpinsPerSteal(), 5);
    EXPECT_DOUBLE_EQ(Get<Model::StealSpinModel>().CooldownTimeInSeconds(), 3600);
}

TEST_F(StealSpinControllerTest, EachFriendPaysAndStartsItsCooldown) {
    const int before = Get<Controller::SpinController>().Amount();
    Steal().StealSpins({FriendListEntry{"Ada", "fbA", {}}, FriendListEntry{"Bob", "fbB", {}}}, 5);
    // Two friends at 5 spins each add 10, yet the signal fires once for the whole call.
    EXPECT_EQ(Get<Controller::SpinController>().Amount(), before + 10);
    EXPECT_EQ(stolen, 1);
    EXPECT_EQ(Get<Model::StealSpinModel>().LastStealSpinEvents().size(), 2u);

    // Kept in a variable because Now moves with the clock.
    const double stolenAt = Now();
    clock.AdvanceSeconds(3599);
    EXPECT_TRUE(Steal().IsActiveCooldown(stolenAt));
    clock.AdvanceSeconds(1);
    EXPECT_FALSE(Steal().IsActiveCooldown(stolenAt)) << "exactly the cooldown has passed";

    Steal().StealSpins({FriendListEntry{"Ada", "fbA", {}}}, 5);  // the same friend again
    const auto& entries = Get<Model::StealSpinModel>().LastStealSpinEvents();
    // Stealing from fbA again renews its entry in place, so there are still two and the first
    // carries the new time.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_DOUBLE_EQ(entries[0].LastTime, Now());
}

TEST_F(StealSpinControllerTest, OnlyEntriesInTheirCooldownTravel) {
    // With a cooldown of 3600 seconds, 7200 seconds ago is over and 60 seconds ago still runs.
    Steal().SetEntries({{"old", Now() - 7200}, {"fresh", Now() - 60}});
    const auto active = Steal().GetEntriesWithActiveCooldown();
    EXPECT_EQ(active, (std::vector<Model::StealSpinModelEntry>{{"fresh", Now() - 60}}));
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "1 active steal spin cooldown entries extracted"), 1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "Setting 2 entries for steal spin"), 1);
    Restart();
    // Extracting the active entries only filters: the expired one is still held, and both survive
    // the restart.
    EXPECT_EQ(Get<Model::StealSpinModel>().LastStealSpinEvents().size(), 2u);
    Get<Controller::StealSpinController>().SetEntries({});
    EXPECT_TRUE(Get<Controller::StealSpinController>().GetEntriesWithActiveCooldown().empty());
    EXPECT_EQ(store.Get("stealSpins.lastStealSpinEvents"), R"({"v":[]})");
}

TEST_F(StealSpinControllerTest, FriendsWithoutIdAndNegativeAmountsAreRefused) {
    const int before = Get<Controller::SpinController>().Amount();
    // The friend is valid here and the amount is valid in the next call, so each refusal has one
    // cause.
    Steal().StealSpins({FriendListEntry{"Ada", "fbA", {}}}, -5);
    Steal().StealSpins({FriendListEntry{"Nobody", "", {}}}, 5);
    EXPECT_EQ(Get<Controller::SpinController>().Amount(), before);
    EXPECT_TRUE(Get<Model::StealSpinModel>().LastStealSpinEvents().empty());
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Cannot steal -5 spins"), 1);
}

}  // namespace
