/*
 * Works out what a combination pays and hands it to the resource handler. CalculatePayout only
 * reads the bet, the level and the coin formulas, so it can be called for a preview; RewardPlayer
 * uses its result unless a queued payout takes its place.
 */
#include "controller/PaylineRewardController.h"

#include "controller/IResourceHandler.h"
#include "controller/balancing/ICoinRewardCalc.h"
#include "model/IBets.h"
#include "model/ITerritoryLevel.h"
#include "platform/signals/SignalHub.h"
#include "signals/PlayerRewarded.h"
#include "vocabulary/LocalStoreBase.h"

#include <limits>

namespace Vorn::Controller {

using Model::GameResources;
using Model::ResourcePayout;
using Tables::ComboCategories;
using Tables::ComboValues;

namespace {

constexpr int32_t EnergyPerBet = 10;

// Multiplies without wrapping: 10 times 300,000,000 does not fit in 32 bits and gives
// 2,147,483,647. Factors of opposite sign stop at the smallest value instead. A zero factor cannot
// overflow, so the sign test never meets one.
int32_t SaturatingProduct(int32_t a, int32_t b) {
    int32_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a > 0) == (b > 0) ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    return product;
}

// The amount can hold a number outside the enumeration; such a coin or bag combination pays None
// and never reaches the coin formulas.
bool IsDeclaredAmount(ComboValues amount) {
    return amount == ComboValues::One || amount == ComboValues::Two || amount == ComboValues::Three;
}

}  // namespace

PaylineRewardController::PaylineRewardController(Platform::Signals::SignalHub& signalBus,
                                                 IResourceHandler& resourceHandler,
                                                 const Model::ITerritoryLevel& territoryLevel,
                                                 const Balancing::ICoinRewardCalc& coinRewardCalc,
                                                 const Model::IBets& bets)
    : _signalBus(signalBus),
      _resourceHandler(resourceHandler),
      _territoryLevel(territoryLevel),
      _coinRewardCalc(coinRewardCalc),
      _bets(bets),
      _lastResourcePayout(ResourcePayout::None()) {}

ResourcePayout PaylineRewardController::CalculatePayout(const TargetCombo& combo) const {
    const int32_t bet = _bets.CurrentModificator();
    switch (combo.Category) {
        case ComboCategories::Coin:
        case ComboCategories::Bag:
            if (!IsDeclaredAmount(combo.Amount)) break;
            // The coin formulas include the bet already.
            return {GameResources::Coin, _coinRewardCalc.CalcCoinReward(_territoryLevel.Level(), combo)};
        // At a bet of 3, three shields pay 3 and three energy symbols pay 30; one or two of either
        // fall through to None.
        case ComboCategories::Shield:
            if (combo.Amount == ComboValues::Three) return {GameResources::Shield, bet};
            break;
        case ComboCategories::Energy:
            if (combo.Amount == ComboValues::Three) return {GameResources::Energy, SaturatingProduct(EnergyPerBet, bet)};
            break;
        case ComboCategories::Attack:
        case ComboCategories::Raid:
            break;  // their reward is the scene they open
    }
    return ResourcePayout::None();
}

void PaylineRewardController::RewardPlayer(const TargetCombo& combo) {
    // One step of the rules: its writes are stored together or not at all.
    LocalStoreBase::Transaction step;
    ResourcePayout payout;
    if (_queuedPayout) {
        payout = *_queuedPayout;
        // Emptied before paying, so that a payout queued while this one is being paid would be
        // kept for the next reward.
        _queuedPayout.reset();
    } else {
        payout = CalculatePayout(combo);
    }
    _resourceHandler.GainResource(payout);
    // Stored before the signal, so that a listener reading LastResourcePayout finds this payout
    // and not the one before.
    _lastResourcePayout = payout;
    _signalBus.Fire<Signals::PlayerRewarded>();
}

void PaylineRewardController::SetQueuedPayout(GameResources resource, int32_t amount) {
    SetQueuedPayout(ResourcePayout(resource, amount));
}

// There is one slot: queuing again before the next reward replaces the earlier payout.
void PaylineRewardController::SetQueuedPayout(const ResourcePayout& payout) { _queuedPayout = payout; }

}  // namespace Vorn::Controller
