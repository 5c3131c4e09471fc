/*
 * Keeps the cloud copy in step with the local state. Change signals lead to one handler that sends
 * everything the bridge gathers at that moment, while a fetch passes its answer back through the
 * bridge. A flag shared by both directions keeps an applied copy from being sent straight back.
 */
#include "controller/backend/UserDataController.h"

#include "controller/api/IApi.h"
#include "controller/backend/IUserDataBridge.h"
#include "platform/signals/SignalHub.h"
#include "signals/CoinAmountChanged.h"
#include "signals/EnergyAmountChanged.h"
#include "signals/RevengeAmountChanged.h"
#include "signals/ShieldsAmountChanged.h"
#include "signals/SpinsStolen.h"
#include "signals/TerritoryUpdate.h"
#include "signals/backend/DataChanged.h"

namespace Vorn::Controller::Backend {

UserDataController::UserDataController(Platform::Signals::SignalHub& signalBus, Api::IApi& api, IUserDataBridge& bridge)
    : _signalBus(signalBus), _api(api), _bridge(bridge) {}

Platform::Promise<void> UserDataController::FirstFetch() {
    StartSaving();
    return _api.GetData().Then([this, life = _life.Get()](const Api::Responses::UserData& data) {
        if (!Platform::LifeGuard::Alive(life)) return;
        // Changes signalled before SetData returns are dropped in OnDataChanged; the flag has no
        // effect on later ones.
        _applying = true;
        _bridge.SetData(data);
        _applying = false;
    });
}

void UserDataController::StartSaving() {
    // A filled list marks the subscriptions as made; adding them again at a second login would
    // send two saves per change.
    if (_subscriptions.empty()) {
        auto save = [this] { OnDataChanged(); };
        _subscriptions.push_back(_signalBus.Subscribe<Signals::Backend::DataChanged>(save));
        _subscriptions.push_back(_signalBus.Subscribe<Signals::TerritoryUpdate>(save));
        _subscriptions.push_back(_signalBus.Subscribe<Signals::EnergyAmountChanged>(save));
        _subscriptions.push_back(_signalBus.Subscribe<Signals::CoinAmountChanged>(save));
        _subscriptions.push_back(_signalBus.Subscribe<Signals::RevengeAmountChanged>(save));
        _subscriptions.push_back(_signalBus.Subscribe<Signals::ShieldsAmountChanged>(save));
        _subscriptions.push_back(_signalBus.Subscribe<Signals::SpinsStolen>(save));
    }
}

Platform::Promise<void> UserDataController::SaveToBackend() { return _api.SetData(_bridge.GetData()); }

// Subscriptions already made stay, so changes after an account switch are still saved.
void UserDataController::Reset() { _bridge.Reset(); }

void UserDataController::OnDataChanged() {
    if (_applying) return;
    SaveToBackend();
}

}  // namespace Vorn::Controller::Backend
