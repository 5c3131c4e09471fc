#pragma once

#include "model/AttackAndRaidData.h"
#include "model/RevengeData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Model {

// The log of received attacks and raids: the news and one revenge record per attacker, both
// stored. A list reaches the store when it is assigned.
class IHostilePlayerInteractions {
public:
    virtual ~IHostilePlayerInteractions() = default;

    virtual const std::vector<AttackAndRaidData>& AttackAndRaidNews() const = 0;
    virtual void SetAttackAndRaidNews(std::vector<AttackAndRaidData> news) = 0;
    virtual const std::vector<RevengeData>& Revenges() const = 0;
    virtual void SetRevenges(std::vector<RevengeData> revenges) = 0;

    // Records one received action: once per time and sender, re-opening the revenge on the sender;
    // nothing for a sender without an id.
    virtual void AddAttackOrRaid(const AttackEvent& event, const std::string& friendId, int64_t time) = 0;
};

}  // namespace Vorn::Model
