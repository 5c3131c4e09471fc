/*
 * Keeps the tally of one attack scene and settles it once. Each accepted shot lowers the remaining
 * count, adds to a saturating sum and replaces the remembered index and shield flag. The
 * settlement reports that tally for a target with an id, pays the coins and moves the targets on.
 * Once it has begun, further shots and settlements are refused.
 */
#include "controller/AttackController.h"

#include "controller/ICoinController.h"
#include "controller/ISceneTransitionHandler.h"
#include "controller/ITargetController.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "model/IBets.h"
#include "model/ITargetData.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TargetAttacked.h"
#include "vocabulary/LocalStoreBase.h"

#include <limits>

namespace Vorn::Controller {

namespace {

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which limit was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

}  // namespace

AttackController::AttackController(Platform::Signals::SignalHub& signalBus, ISceneTransitionHandler& scenes,
                                   ITargetController& targets, const Model::ITargetData& target,
                                   Balancing::IRaidPayoutCalculator& raidPayouts, ICoinController& coins,
                                   const Model::IBets& bets, Model::InteractionMode mode)
    : _signalBus(signalBus),
      _scenes(scenes),
      _targets(targets),
      _target(target),
      _coins(coins),
      _bets(bets),
      _mode(mode),
      _attacks(mode == Model::InteractionMode::Raid ? RaidShots : AttackShots),
      _maxRaidPayout(raidPayouts.GetMaxTargetRaidPayout()) {}

bool AttackController::DidAttack(int32_t index, int64_t payout, bool isShielded) {
    if (_attacks <= 0 || _done) return false;
    --_attacks;
    _lastIndex = index;
    _lastShielded = isShielded;
    _payoutSum = SaturatingAdd(_payoutSum, payout);
    return true;
}

int64_t AttackController::Winnings() const {
    int64_t amount = _payoutSum;
    // With payouts of 5000 and a bet of 3, an attack yields 15000 and a raid 5000. The bet is read
    // at each call, so the result follows a bet that changes. On overflow the builtin leaves a
    // wrapped product in amount, which the next line replaces.
    if (_mode == Model::InteractionMode::Attack &&
        __builtin_mul_overflow(amount, int64_t{_bets.CurrentModificator()}, &amount))
        amount = std::numeric_limits<int64_t>::max();
    return amount;
}

void AttackController::AttackDone() {
    if (_done) {
        Platform::Log::Warning("The attack is over already");
        return;
    }
    // Set before the signal and the payout, so a listener that calls back into this object finds
    // the scene closed.
    _done = true;
    // One step of the rules: its writes are stored together or not at all.
    LocalStoreBase::Transaction step;
    if (!_target.Id().empty()) {
        Signals::TargetAttacked attacked;
        attacked.mode = _mode;
        attacked.characterIndex = _lastIndex;
        attacked.payout = _payoutSum;
        attacked.facebookId = _target.Id();
        attacked.isShielded = _lastShielded;
        _signalBus.Fire(attacked);
    }
    _coins.Gain(Winnings());
    // Captures the scene handler and not this controller, so the callback may run after the
    // controller is gone.
    _targets.RefreshTarget([&scenes = _scenes] { scenes.SwitchToScene(Scenes::Game, false, false); });
    _targets.NextTarget();
}

}  // namespace Vorn::Controller
