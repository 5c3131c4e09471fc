/*
 * Works out how much a raid can take and what each opened slot pays. GetMaxTargetRaidPayout comes
 * first: it derives the maximum from the target and refills the slot list. The caller then passes
 * that maximum to GetPayout once per slot, and each call removes one slot from the shared list.
 */
#include "controller/balancing/RaidPayoutCalculator.h"

#include "controller/IRandom.h"
#include "controller/balancing/IAttackPayoutCalculator.h"
#include "model/ICoins.h"
#include "model/ITargetData.h"
#include "model/ITerritoryLevel.h"
#include "platform/log/Log.h"
#include "tables/IRaidPayoutVariables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vorn::Controller::Balancing {

namespace {

constexpr double NpcRaidFactor = 3.5;
// A raid never takes more than this share of a friend's coins.
constexpr double FriendCoinShare = 0.8;

// Nearest integer, halves to even, within the 64-bit range.
int64_t RoundToInt64(double value) {
    // Casting NaN to an integer is undefined behaviour, so it is caught before the cast.
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    // The constant is 2^63, one more than the largest int64_t, which a double cannot hold exactly.
    // Hence >=: a value equal to it would already overflow the cast.
    if (rounded >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (rounded <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(rounded);
}

}  // namespace

RaidPayoutCalculator::RaidPayoutCalculator(IRandom& random, const Model::ITerritoryLevel& level,
                                           const Model::ICoins& coins, const IAttackPayoutCalculator& attackPayouts,
                                           const Tables::IRaidPayoutVariables& variables,
                                           const Model::ITargetData& target)
    : _random(random),
      _level(level),
      _coins(coins),
      _attackPayouts(attackPayouts),
      _variables(variables),
      _target(target) {}

int64_t RaidPayoutCalculator::GetMaxTargetRaidPayout() {
    const int32_t level = _level.Level();
    const auto& band = _variables.GetBand(level);
    const int64_t attackPayout = _attackPayouts.GetPayout(false, level);
    int64_t max = 0;
    if (_target.IsNPC()) {
        // An attack payout of 1001 gives 3503.5, which rounds to the even 3504.
        max = RoundToInt64(static_cast<double>(attackPayout) * NpcRaidFactor);
    } else {
        // 80 % of the coins always fits: it is smaller than the coins themselves.
        const auto coinShare = static_cast<int64_t>(std::trunc(static_cast<double>(_target.Coins()) * FriendCoinShare));
        // A friend with 1001 coins has a coin share of 800; with B at 2 and an attack payout of
        // 300 the attack share is 600, so 600 is the maximum.
        int64_t attackShare = 0;
        if (__builtin_mul_overflow(int64_t{band.B}, attackPayout, &attackShare))
            max = std::numeric_limits<int64_t>::max();
        else
            max = std::min(coinShare, attackShare);
    }
    // A friend in debt (a damaged document) must not turn a raid into a loss.
    max = std::max<int64_t>(0, max);
    // Calling this during a raid makes slots that were already opened drawable again.
    _availableSlots = {0, 1, 2, 3};
    Platform::Log::Info("MAX PAYOUT FOR {0}({1}): From {2} we can raid {3}. Our level is {4}", _target.Name(),
                        _target.IsNPC() ? "NPC" : "", _target.Coins(), max, level);
    return max;
}

int64_t RaidPayoutCalculator::GetPayout(int64_t maxRaidPayout) {
    const auto factors = _variables.GetBand(_level.Level()).Slots();
    int32_t index = 0;
    if (!_availableSlots.empty()) {
        const int32_t pick = _random.NextInt(0, static_cast<int32_t>(_availableSlots.size()));
        // The pick is a position in the remaining list, not a slot number: with {0, 2, 3} left,
        // pick 1 opens slot 2 and leaves {0, 3}. The clamp keeps the iterator inside the list.
        const auto at = _availableSlots.begin() + std::clamp<int32_t>(pick, 0, static_cast<int32_t>(_availableSlots.size()) - 1);
        // Read before the erase, which invalidates the iterator.
        index = *at;
        _availableSlots.erase(at);
    }
    return RoundToInt64(factors[index] * static_cast<double>(maxRaidPayout));
}

}  // namespace Vorn::Controller::Balancing
