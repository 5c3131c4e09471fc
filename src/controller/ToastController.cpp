/*
 * Turns two model changes into toast events. Init keeps pointers to the hub and both models and
 * subscribes the handlers, so it must run first and those objects must outlive the subscriptions.
 * A handler asks its model for the current value and fires on the same hub.
 */
#include "controller/ToastController.h"

#include "model/IBets.h"
#include "model/IEnergy.h"
#include "platform/signals/SignalHub.h"
#include "signals/BetMaxModificatorChanged.h"
#include "signals/EnergyAmountChanged.h"
#include "signals/ToastEvent.h"

namespace Vorn::Controller {

void ToastController::Init(Platform::Signals::SignalHub& signalBus, const Model::IEnergy& energy,
                           const Model::IBets& bets) {
    _signalBus = &signalBus;
    _energy = &energy;
    _bets = &bets;
    _onEnergy = signalBus.Subscribe<Signals::EnergyAmountChanged>([this] { OnEnergyAmountChanged(); });
    _onMaxBet = signalBus.Subscribe<Signals::BetMaxModificatorChanged>(
        [this](const Signals::BetMaxModificatorChanged& changed) { OnBetMaxModificatorChanged(changed.oldValue); });
}

void ToastController::OnEnergyAmountChanged() {
    if (_energy->CurrentEnergy() <= 0) _signalBus->Fire(Signals::ToastEvent(Model::Toasts::EnergyDrained));
}

void ToastController::OnBetMaxModificatorChanged(int32_t oldValue) {
    // Only a rise is announced: 3 to 5 fires, 5 to 3 does not.
    if (oldValue < _bets->MaxModificator())
        _signalBus->Fire(Signals::ToastEvent(Model::Toasts::MaxBetModificatorChanged));
}

}  // namespace Vorn::Controller
