#pragma once

#include "controller/backend/AppsflyerInviteAcceptedEvent.h"
#include "controller/backend/InboxAction.h"
#include "model/AttackEvent.h"

#include <optional>

namespace Vorn::Controller::Backend {

// One inbox message as a friend's client writes it (the text of an inbox item's payload).
struct InboxPayload {
    InboxAction action = InboxAction::Attack;
    std::optional<Model::AttackEvent> attack;
    std::optional<AppsflyerInviteAcceptedEvent> appsflyerInvite;

    bool operator==(const InboxPayload&) const = default;
    VORN_FIELDS(InboxPayload, action, attack, appsflyerInvite)
};

}  // namespace Vorn::Controller::Backend
