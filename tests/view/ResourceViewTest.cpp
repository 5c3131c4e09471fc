/*
 * Tests the number and coin texts of the resource view, and its amounts and queued attack outcome
 * on a loaded slot scene. The format functions are static and need no scene. The other test
 * compares amounts before and after a change.
 */
#include "view/ResourceView.h"

#include "controller/ICoinController.h"
#include "controller/ShieldController.h"
#include "controller/SpinController.h"
#include "model/IShields.h"
#include "view/slot_machine/SlotSceneFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using View::ResourceView;

struct FormatCase {
    int64_t number;
    const char* text;
};

TEST(ResourceViewFormats, NumbersAboveNinetyEightAreGroupedByThousands) {
    // Grouping applies to large positive numbers only: 1234 would get a comma, -1234 does not. The
    // two 64-bit limits make sure that no digit is lost and that the minimum, which has no
    // positive counterpart, still prints.
    const std::vector<FormatCase> cases{
        {0, "0"},          {5, "5"},           {98, "98"},           {99, "99"},
        {100, "100"},      {999, "999"},       {1000, "1,000"},      {12345, "12,345"},
        {1234567, "1,234,567"},                {-5, "-5"},           {-1234, "-1234"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResourceView::NumberFormat(c.number), c.text) << c.number;
    EXPECT_EQ(ResourceView::CoinFormat(150000), "$150,000");
    EXPECT_EQ(ResourceView::CoinFormat(7), "$7");
}

class ResourceViewTest : public Testing::SlotSceneFixture {};

TEST_F(ResourceViewTest, AQueuedShieldOutcomeIsReadableOnlyWhileQueued) {
    auto& view = LoadView(&ResourceView::Init);
    // True while no outcome is queued; setting one turns it false.
    EXPECT_TRUE(view.HasNextAttackQueuedShield());
    EXPECT_FALSE(view.QueuedShieldedAttack().has_value());
    view.SetQueuedShieldedAttack(false);
    EXPECT_FALSE(view.HasNextAttackQueuedShield());
    // A queued false is a real outcome and differs from an empty optional, so the comparison is
    // with the optional and not with a bool.
    EXPECT_EQ(view.QueuedShieldedAttack(), std::optional<bool>(false));

    // Measured against the starting amount, so the test does not depend on the balance the fixture
    // begins with.
    const int64_t coins = view.CoinAmount();
    view.AddCoins(250);
    EXPECT_EQ(view.CoinAmount(), coins + 250);
    EXPECT_EQ(view.CoinLastWinAmount(), 250);
    const int32_t energy = view.EnergyAmount();
    view.AddEnergy(3);
    EXPECT_EQ(view.EnergyAmount(), energy + 3);
}

}  // namespace
