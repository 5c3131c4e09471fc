// Taking revenge, through the real app-wide composition.
#include "controller/RevengeController.h"

#include "model/IHostilePlayerInteractions.h"
#include "support/AppFixture.h"
#include "vocabulary/ITime.h"

namespace {

using namespace Vorn;
using Platform::LogLevel;

class RevengeControllerTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        Start();
        // Leaves one record, for "fbA", that is open for revenge; Record() reads it at index 0.
        Get<Model::IHostilePlayerInteractions>().AddAttackOrRaid({1, 25000, Model::InteractionMode::Attack, false},
                                                                 "fbA", 10);
    }
    // Looks the record up anew on each call, so after Restart it shows what was loaded and not an
    // object of the old composition.
    const Model::RevengeData& Record() { return Get<Model::IHostilePlayerInteractions>().Revenges().at(0); }
};

TEST_F(RevengeControllerTest, RevengeClosesTheRecordAndCostsAPoint) {
    clock.AdvanceSeconds(30);
    Get<Controller::RevengeController>().DidRevenge("fbA");
    EXPECT_FALSE(Record().CanTakeRevenge);
    // The record keeps seconds while the start of the test clock is in milliseconds, hence the
    // division.
    EXPECT_DOUBLE_EQ(Record().LastRevengeTime, StartMilliseconds / 1000.0 + 30);
    EXPECT_EQ(Get<Controller::RevengeController>().Amount(), 4);
    Restart();
    EXPECT_FALSE(Record().CanTakeRevenge);
    EXPECT_EQ(Get<Controller::RevengeController>().Amount(), 4);
}

TEST_F(RevengeControllerTest, RevengeIsRefusedWithoutPointsOrRecord) {
    auto& revenge = Get<Controller::RevengeController>();
    // The first refusal comes from the missing record while points are left, the second from
    // having no points while the record is open, so each has a single cause.
    revenge.DidRevenge("stranger");
    EXPECT_EQ(log.Count(LogLevel::Warning, "No revenge record for friend stranger; no revenge taken"), 1);
    revenge.SetRevenge(0);
    revenge.DidRevenge("fbA");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Cant do revenge, already at zero or less!"), 1);
    EXPECT_TRUE(Record().CanTakeRevenge);
    EXPECT_EQ(revenge.Amount(), 0);
}

}  // namespace
