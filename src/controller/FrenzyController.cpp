/*
 * Keeps a counter in the Frenzy model and compares it with the threshold stored there. Counter
 * changes made here go through SetFrenzyAmount, so each is followed by a FrenzyAmountChanged
 * signal. FrenzyTriggered sets the triggered flag, and SetNextThreshold clears it when it starts
 * the next round.
 */
#include "controller/FrenzyController.h"

#include "model/Frenzy.h"
#include "platform/signals/SignalHub.h"
#include "signals/FrenzyAmountChanged.h"
#include "vocabulary/LocalStoreBase.h"

#include <algorithm>
#include <limits>

namespace Vorn::Controller {

FrenzyController::FrenzyController(Platform::Signals::SignalHub& signalBus, Model::Frenzy& frenzy)
    : _signalBus(signalBus), _frenzy(frenzy) {}

int32_t FrenzyController::FrenzyAmount() const { return _frenzy.Amount(); }

void FrenzyController::SetFrenzyAmount(int32_t amount) {
    _frenzy.SetAmount(amount);
    _signalBus.Fire<Signals::FrenzyAmountChanged>();
}

bool FrenzyController::IsThresholdReached() const { return _frenzy.Amount() >= _frenzy.Threshold(); }

void FrenzyController::GainFrenzy() {
    if (FrenzyAmount() == std::numeric_limits<int32_t>::max()) return;  // a counter that high never wraps
    SetFrenzyAmount(FrenzyAmount() + 1);
}

void FrenzyController::LooseFrenzy() {
    if (FrenzyAmount() > 0) SetFrenzyAmount(FrenzyAmount() - 1);
}

void FrenzyController::FrenzyTriggered() { _frenzy.SetHasFrenzyTriggered(true); }

void FrenzyController::SetNextThreshold(int32_t newThreshold, Tables::ComboCategories trackedCombo) {
    // One step of the rules: its writes are stored together or not at all.
    LocalStoreBase::Transaction step;
    // Read before SetThreshold overwrites it, since the remainder is measured against the old
    // threshold. With 12 counted against 10 the new round starts at 2; with 7 the difference is -3
    // and the clamp gives 0.
    const int32_t old = _frenzy.Threshold();
    _frenzy.SetThreshold(newThreshold);
    _frenzy.SetTrackedCategory(trackedCombo);
    _frenzy.SetHasFrenzyTriggered(false);
    const int64_t rest = int64_t{_frenzy.Amount()} - old;
    // Written last, so the signal fires once the new threshold and category are in the model.
    SetFrenzyAmount(static_cast<int32_t>(std::clamp<int64_t>(rest, 0, std::numeric_limits<int32_t>::max())));
}

bool FrenzyController::IsFrenzyCombination(const TargetCombo& targetCombo) const {
    return targetCombo.IsEvent && targetCombo.Amount == Tables::ComboValues::Three &&
           targetCombo.Category == _frenzy.TrackedCategory();
}

}  // namespace Vorn::Controller
