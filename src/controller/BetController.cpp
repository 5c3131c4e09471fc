#include "controller/BetController.h"

#include "model/IBets.h"
#include "model/IEnergy.h"
#include "platform/signals/SignalHub.h"
#include "signals/BetMaxModificatorChanged.h"
#include "signals/BetModificatorChanged.h"
#include "signals/EnergyAmountChanged.h"
#include "signals/SceneTransitioned.h"
#include "tables/BetFactors.h"

#include <algorithm>

namespace Vorn::Controller {

BetController::BetController(Model::IBets& bets, Platform::Signals::SignalHub& signalBus, const Model::IEnergy& energy,
                             const Tables::BetFactors& betFactors)
    : _bets(bets), _signalBus(signalBus), _energy(energy), _betFactors(betFactors) {
    const auto [index, maxAmount] = CalcMaxModificator();
    SetMaxModificator(maxAmount, index);
    _onSceneTransitioned = signalBus.Subscribe<Signals::SceneTransitioned>([this] { OnEnergyOrSceneChanged(); });
    _onEnergyAmountChanged = signalBus.Subscribe<Signals::EnergyAmountChanged>([this] { OnEnergyOrSceneChanged(); });
    CalcSetNextModificator();
}

void BetController::SetNextModificator() { SetBetModificator(_nextModificator.second, _nextModificator.first); }

void BetController::SetBetModificator(int32_t amount, int32_t bracketIndex) {
    _bets.SetCurrentModificator(amount);
    _bets.SetModificatorBracketIndex(bracketIndex);
    CalcSetNextModificator();
    _signalBus.Fire<Signals::BetModificatorChanged>();
}

void BetController::SetMaxModificator(int32_t maxAmount, int32_t bracketIndex) {
    _bets.SetMaxModificator(maxAmount);
    _bets.SetMaxModificatorBracketIndex(bracketIndex);
}

BetController::Step BetController::CalcMaxModificator() const {
    const auto& steps = _betFactors.BonusEnergySettings;
    if (steps.empty()) return {0, 1};  // refused when the asset is loaded; a bet of 1 is always sound
    const int32_t energy = _energy.CurrentEnergy();
    for (size_t i = steps.size(); i-- > 0;)
        if (steps[i].BonusEnergyLevel <= energy) return {static_cast<int32_t>(i), steps[i].BetFactor};
    return {0, steps.front().BetFactor};
}

void BetController::CalcSetNextModificator() {
    const auto& steps = _betFactors.BonusEnergySettings;
    if (steps.empty()) {
        _nextModificator = {0, 1};
        return;
    }
    const int32_t current = _bets.ModificatorBracketIndex();
    // The highest allowed step always lies in the table; a stored index may not (damaged
    // storage, or a table that lost steps), so every result is brought back into it.
    const int32_t highest = std::clamp(_bets.MaxModificatorBracketIndex(), 0, static_cast<int32_t>(steps.size()) - 1);
    int32_t next = static_cast<int32_t>((int64_t{current} - 1) % (int64_t{highest} + 1));
    if (next < 0) next = highest;  // from the lowest step (or below it) round to the highest
    _nextModificator = {next, steps[static_cast<size_t>(next)].BetFactor};
}

void BetController::OnEnergyOrSceneChanged() {
    const auto [index, maxAmount] = CalcMaxModificator();
    if (maxAmount != _bets.MaxModificator()) {
        const int32_t oldMax = _bets.MaxModificator();
        SetMaxModificator(maxAmount, index);
        _signalBus.Fire(Signals::BetMaxModificatorChanged{oldMax});
        // A rising maximum lifts the bet to it; a falling one leaves a higher bet for now.
        SetBetModificator(std::max(maxAmount, _bets.CurrentModificator()),
                          std::max(index, _bets.ModificatorBracketIndex()));
    }
    if (_energy.CurrentEnergy() < _bets.CurrentModificator())
        SetBetModificator(_bets.MaxModificator(), _bets.MaxModificatorBracketIndex());
}

}  // namespace Vorn::Controller
