#pragma once

#include "model/ResourcePayout.h"
#include "platform/json/Record.h"
#include "signals/PurchaseEventStatus.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vorn::Signals {

// The course of one purchase: pending when it starts, done (with or without success) when it ends.
// `id` is the product id, absent for the pending and the failed forms.
struct PurchaseEvent {
    static constexpr std::string_view SignalName = "PurchaseEvent";

    PurchaseEventStatus status = PurchaseEventStatus::Pending;
    Vorn::Model::ResourcePayout payout;
    bool success = false;
    std::optional<std::string> id;

    // Pending, paying { Coin, 0 }, no id.
    static PurchaseEvent CreatePending();
    // Done with the given outcome.
    static PurchaseEvent CreateDone(bool success, Vorn::Model::ResourcePayout payout, std::string id);
    // Done without success, paying nothing, no id: the store reported a failure.
    static PurchaseEvent CreateFailed();

    bool operator==(const PurchaseEvent&) const = default;

    VORN_FIELDS(PurchaseEvent, status, payout, success, id)
};

}  // namespace Vorn::Signals
