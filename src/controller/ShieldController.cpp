/*
 * Keeps the shield amount within the level's maximum and pays whatever goes over it into energy.
 * Gain and LooseShield only work out a new total; SetShields then does the capping, payout,
 * storing and signalling. The maximum comes from the bracket of the current territory level and is
 * read again on each TerritoryInitialization, not in the constructor.
 */
#include "controller/ShieldController.h"

#include "controller/SpinController.h"
#include "model/IShields.h"
#include "model/ITerritoryLevel.h"
#include "platform/signals/SignalHub.h"
#include "signals/MaxShieldsAmountChanged.h"
#include "signals/ShieldsAmountChanged.h"
#include "signals/TerritoryInitialization.h"
#include "tables/IShieldBracket.h"
#include "vocabulary/LocalStoreBase.h"

#include <algorithm>
#include <limits>

namespace Vorn::Controller {

ShieldController::ShieldController(Platform::Signals::SignalHub& signalBus, Model::IShields& shields,
                                   const Tables::IShieldBracket& brackets, SpinController& spins,
                                   const Model::ITerritoryLevel& territoryLevel, IRandom& random)
    : _signalBus(signalBus),
      _shields(shields),
      _brackets(brackets),
      _spins(spins),
      _territoryLevel(territoryLevel),
      _random(random),
      _territoryInitialization(
          signalBus.Subscribe<Signals::TerritoryInitialization>([this] { UpdatMaxShields(); })) {}

void ShieldController::UpdatMaxShields() {
    _shields.SetMax(_brackets.GetBracket(_territoryLevel.Level()).ShieldCount);
    _signalBus.Fire<Signals::MaxShieldsAmountChanged>();
}

void ShieldController::SetShields(int32_t amount) {
    // Returns before the cap is looked at, so setting the amount already held pays nothing and
    // fires nothing.
    if (amount == _shields.Amount()) return;
    // One step of the rules: its writes are stored together or not at all.
    LocalStoreBase::Transaction step;
    const int32_t max = _shields.Max();
    if (amount > max) {
        // With a maximum of 3 and an amount of 5, 2 go to energy and 3 are stored.
        const int64_t excess = int64_t{amount} - max;
        _spins.Gain(static_cast<int32_t>(std::min<int64_t>(excess, std::numeric_limits<int32_t>::max())));
        amount = max;
    }
    _shields.SetAmount(amount);
    _signalBus.Fire<Signals::ShieldsAmountChanged>();
}

void ShieldController::Gain(int32_t amount) {
    int32_t sum = 0;
    // On overflow the sum holds a wrapped value, so it is replaced by the limit on the side it ran
    // past.
    if (__builtin_add_overflow(_shields.Amount(), amount, &sum)) sum = amount > 0 ? std::numeric_limits<int32_t>::max() : 0;
    SetShields(sum);
}

void ShieldController::LooseShield(int32_t amount) {
    // A loss larger than the stock takes just what is there: 2 held and 5 lost leaves 0.
    amount = std::min(amount, _shields.Amount());
    SetShields(_shields.Amount() - amount);
}

void ShieldController::SetQueuedShieldedAttack(bool isQueued) { _shields.SetQueuedShieldedAttack(isQueued); }

// Stores no value at all, which is distinct from a stored false.
void ShieldController::ClearQueuedShieldedAttack() { _shields.SetQueuedShieldedAttack(std::nullopt); }

}  // namespace Vorn::Controller
