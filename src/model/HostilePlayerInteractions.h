/*
 * Keeps the received hostile actions as two separately stored lists, where the setters replace a
 * whole list and AddAttackOrRaid records a single action.
 */
#pragma once

#include "model/IHostilePlayerInteractions.h"
#include "vocabulary/CachedValue.h"

namespace Vorn::Model {

// Stored under "hostilePlayerInteractions.attacksAndRaids" and "hostilePlayerInteractions.revenges".
class HostilePlayerInteractions final : public IHostilePlayerInteractions {
public:
    // The news list keeps the most recently recorded actions, at most this many.
    static constexpr size_t MAX_NEWS_COUNT = 100;

    HostilePlayerInteractions();

    const std::vector<AttackAndRaidData>& AttackAndRaidNews() const override { return _news.Value(); }
    // Takes the list as given: the setter itself does not cut it to MAX_NEWS_COUNT.
    void SetAttackAndRaidNews(std::vector<AttackAndRaidData> news) override { _news.SetValue(std::move(news)); }
    const std::vector<RevengeData>& Revenges() const override { return _revenges.Value(); }
    void SetRevenges(std::vector<RevengeData> revenges) override { _revenges.SetValue(std::move(revenges)); }

    void AddAttackOrRaid(const AttackEvent& event, const std::string& friendId, int64_t time) override;

private:
    // Each list is its own stored value, so assigning one does not write the other; a change that
    // touches both needs two assignments.
    Controller::CachedValue<std::vector<AttackAndRaidData>> _news;
    Controller::CachedValue<std::vector<RevengeData>> _revenges;
};

}  // namespace Vorn::Model
