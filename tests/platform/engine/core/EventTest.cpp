/*
 * Checks when changes to an event's listeners take effect, and how a subscription behaves once its
 * event is gone.
 */
#include "platform/engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vorn::Platform::Engine {
namespace {

TEST(Event, ListenersAddedOrRemovedDuringADeliveryWaitForTheNextOne) {
    Event<int> event;
    std::vector<std::string> journal;
    EventSubscription late;
    EventSubscription second;
    EventSubscription first = event.Subscribe([&](int v) {
        journal.push_back("first " + std::to_string(v));
        // The second listener has not had its turn when it is cut off here, so "second 1" is never
        // written.
        second.Disconnect();
        late = event.Subscribe([&](int w) { journal.push_back("late " + std::to_string(w)); });
    });
    second = event.Subscribe([&](int v) { journal.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    // Left connected, this listener would write "first 2" and subscribe once more during the next
    // Invoke.
    first.Disconnect();
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first 1", "late 2"}));
}

TEST(Event, SubscriptionOutlivingTheEventIsHarmless) {
    EventSubscription subscription;
    {
        auto event = std::make_unique<Event<>>();
        subscription = event->Subscribe([] {});
        EXPECT_TRUE(subscription.Connected());
    }
    EXPECT_FALSE(subscription.Connected());
    subscription.Disconnect();
}

}  // namespace
}  // namespace Vorn::Platform::Engine
