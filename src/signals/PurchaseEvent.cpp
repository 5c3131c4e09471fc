/*
 * Builds the forms of a purchase signal from a default-constructed event, so whatever a factory
 * leaves unset keeps its header default.
 */
#include "signals/PurchaseEvent.h"

#include <utility>

namespace Vorn::Signals {

PurchaseEvent PurchaseEvent::CreatePending() {
    PurchaseEvent event;
    event.status = PurchaseEventStatus::Pending;
    event.payout = Model::ResourcePayout(Model::GameResources::Coin, 0);
    return event;
}

PurchaseEvent PurchaseEvent::CreateDone(bool success, Model::ResourcePayout payout, std::string id) {
    PurchaseEvent event;
    event.status = PurchaseEventStatus::Done;
    event.payout = payout;
    event.success = success;
    // Even an empty string makes the optional hold a value.
    event.id = std::move(id);
    return event;
}

PurchaseEvent PurchaseEvent::CreateFailed() {
    PurchaseEvent event;
    // Done alone doesn't mean paid; success stays false by default.
    event.status = PurchaseEventStatus::Done;
    event.payout = Model::ResourcePayout::None();
    return event;
}

}  // namespace Vorn::Signals
