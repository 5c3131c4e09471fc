#pragma once

#include "signals/AttackToast.h"
#include "signals/IniviteAcceptedNotification.h"
#include "signals/TorvaleInviteAccepted.h"
#include "signals/ViewTerritoryToast.h"

#include <optional>

namespace Vorn::Model {

// One queued on-screen notification: exactly one of the four payloads is present.
struct MsgType {
    std::optional<Signals::AttackToast> Attack;
    std::optional<Signals::ViewTerritoryToast> ViewTerritory;
    std::optional<Signals::IniviteAcceptedNotification> InviteAccepted;
    std::optional<Signals::TorvaleInviteAccepted> TorvaleInviteAccepted;
};

}  // namespace Vorn::Model
