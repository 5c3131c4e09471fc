/*
 * Keeps the invite streak tied to the bracket of the territory level. BumpStreak raises the count,
 * while each DataChanged signal compares the current level with the one last seen and sets the
 * count to zero if the two lie in different brackets.
 */
#include "controller/InviteStreakController.h"

#include "model/ITerritoryLevel.h"
#include "model/InviteStreak.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/DataChanged.h"
#include "tables/InviteRewardStreak.h"

#include <limits>

namespace Vorn::Controller {

InviteStreakController::InviteStreakController(Platform::Signals::SignalHub& signalBus, Model::IInviteStreak& streak,
                                               Model::ITerritoryLevel& level, const Tables::IInviteRewardStreak& brackets)
    : _signalBus(signalBus), _streak(streak), _level(level), _brackets(brackets) {}

void InviteStreakController::Initialize() {
    // The starting level is read before subscribing, so the first signal has a real level to
    // compare with instead of the field's 0.
    _lastLevel = _level.Level();
    _onDataChanged = _signalBus.Subscribe<Signals::Backend::DataChanged>([this] { OnDataChanged(); });
}

int32_t InviteStreakController::CurrentStreak() const { return _streak.Streak(); }

void InviteStreakController::BumpStreak() {
    // A streak at the limit stays there rather than turning negative.
    if (_streak.Streak() < std::numeric_limits<int32_t>::max()) _streak.SetStreak(_streak.Streak() + 1);
}

void InviteStreakController::OnDataChanged() {
    const int32_t level = _level.Level();
    if (level == _lastLevel) return;
    // Both brackets are looked up before _lastLevel is overwritten. If levels 3 and 4 share a
    // bracket, a streak of 5 survives that step; if they do not, it becomes 0.
    const bool crossed = _brackets.GetBraket(_lastLevel) != _brackets.GetBraket(level);
    _lastLevel = level;
    if (crossed) _streak.SetStreak(0);
}

}  // namespace Vorn::Controller
