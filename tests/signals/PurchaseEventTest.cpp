/*
 * Checks what each PurchaseEvent factory puts into the four fields, comparing them through one
 * helper.
 */
#include "signals/PurchaseEvent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Vorn::Model::GameResources;
using Vorn::Model::ResourcePayout;
using Vorn::Signals::PurchaseEvent;
using Vorn::Signals::PurchaseEventStatus;

// An id of nullopt means that the event must carry none, which differs from an empty string.
struct Expected {
    PurchaseEventStatus status;
    ResourcePayout payout;
    bool success;
    std::optional<std::string> id;
};

// Compares field by field, so a failure names the field. The callers' SCOPED_TRACE names the case,
// since the failing line lies in here.
void ExpectEvent(const PurchaseEvent& event, const Expected& expected) {
    EXPECT_EQ(event.status, expected.status);
    EXPECT_EQ(event.payout, expected.payout);
    EXPECT_EQ(event.success, expected.success);
    EXPECT_EQ(event.id, expected.id);
}

TEST(PurchaseEventTest, Factories) {
    {
        SCOPED_TRACE("pending");
        // A pending event pays zero of Coin, not the None payout that a failed one has.
        ExpectEvent(PurchaseEvent::CreatePending(),
                    {PurchaseEventStatus::Pending, {GameResources::Coin, 0}, false, std::nullopt});
    }
    {
        SCOPED_TRACE("done");
        ExpectEvent(PurchaseEvent::CreateDone(true, {GameResources::Energy, 250}, "spins_small"),
                    {PurchaseEventStatus::Done, {GameResources::Energy, 250}, true, "spins_small"});
    }
    {
        SCOPED_TRACE("done for an unknown product");
        ExpectEvent(PurchaseEvent::CreateDone(false, ResourcePayout::None(), "unknown.product"),
                    {PurchaseEventStatus::Done, {GameResources::None, 0}, false, "unknown.product"});
    }
    {
        SCOPED_TRACE("failed");
        // Failure has no status of its own: it is Done with success false. The missing id alone
        // sets it apart from the unknown product above.
        ExpectEvent(PurchaseEvent::CreateFailed(),
                    {PurchaseEventStatus::Done, {GameResources::None, 0}, false, std::nullopt});
    }
}

TEST(PurchaseEventTest, AnEmptyProductIdIsStillAnId) {
    // Only the pending and failed forms carry no id; a store that reports an empty product id is
    // passed on as such.
    EXPECT_EQ(PurchaseEvent::CreateDone(false, ResourcePayout::None(), "").id, std::optional<std::string>(""));
}

}  // namespace
