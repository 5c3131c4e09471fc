/*
 * Records received attacks and raids in two lists: the news, and one revenge entry per hostile
 * friend with running totals. Both lists are copied, changed and then set again at the end.
 */
#include "model/HostilePlayerInteractions.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <limits>

namespace Vorn::Model {

HostilePlayerInteractions::HostilePlayerInteractions()
    : _news("hostilePlayerInteractions.attacksAndRaids"), _revenges("hostilePlayerInteractions.revenges") {}

void HostilePlayerInteractions::AddAttackOrRaid(const AttackEvent& event, const std::string& friendId, int64_t time) {
    if (friendId.empty()) return;
    const AttackAndRaidData record{time, friendId, event};
    auto news = _news.Value();
    auto revenges = _revenges.Value();

    // The same time and sender mean a repeated message, which must not raise the totals twice.
    if (std::find(news.begin(), news.end(), record) == news.end()) {
        news.push_back(record);
        auto revenge = std::find_if(revenges.begin(), revenges.end(),
                                    [&](const RevengeData& r) { return r.FriendID == friendId; });
        if (revenge == revenges.end()) {
            revenges.push_back({friendId, RevengeData::Never, time, event.mode, true, 1, event.payout});
        } else {
            // Messages may come out of order: after one at time 200, one at 150 still adds to the
            // totals but leaves the last time and mode alone.
            if (revenge->LastHostileActionTime < time) {
                revenge->LastHostileActionTime = time;
                revenge->LastInteractionMode = event.mode;
            }
            revenge->CanTakeRevenge = true;
            if (revenge->TotalAmount < std::numeric_limits<int32_t>::max()) ++revenge->TotalAmount;
            // The total stops at the limit of its type instead of wrapping to the opposite sign.
            if (__builtin_add_overflow(revenge->TotalCashStolen, event.payout, &revenge->TotalCashStolen))
                revenge->TotalCashStolen = event.payout > 0 ? std::numeric_limits<int64_t>::max()
                                                            : std::numeric_limits<int64_t>::min();
        }
    }
    if (news.size() > MAX_NEWS_COUNT) {
        Platform::Log::Info("Trimming news data, exceeded {0} items!", MAX_NEWS_COUNT);
        // New records go to the back, so this drops those added first; the revenge totals keep
        // counting them.
        news.erase(news.begin(), news.end() - MAX_NEWS_COUNT);
    }
    SetAttackAndRaidNews(std::move(news));
    SetRevenges(std::move(revenges));
}

}  // namespace Vorn::Model
