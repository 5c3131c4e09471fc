#pragma once

#include "LoadRun.h"

#include <string>

namespace Vorn::Load {

// Compares what the run acknowledged with what the database holds.
struct EndCheckResult {
    bool ran = false;
    std::string error;             // the check itself could not run
    int64_t savesChecked = 0;
    int64_t savesMissing = 0;      // acknowledged revision above the stored one (lost or gone back)
    int64_t messagesChecked = 0;
    int64_t messagesLost = 0;      // acknowledged, never seen by the recipient, not in its inbox
    int64_t messagesTwice = 0;     // stored under more than one number (seen or in the inbox)
    std::string firstProblem;
};

// Reads the accounts and inboxes of the run's players from the database at `uri` (libpq).
EndCheckResult CheckAgainstDatabase(const std::string& uri, const Acknowledged& acks);

}  // namespace Vorn::Load
