#pragma once

#include "platform/LifeGuard.h"
#include "platform/promise/Promise.h"
#include "platform/signals/Connection.h"

#include <vector>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller::Api {
class IApi;
}

namespace Vorn::Controller::Backend {

class IUserDataBridge;

// When the cloud copy is fetched and saved. After the first fetch, and after a registration, every
// change of the player's state sends one complete save (no batching), except while a fetched copy
// is being applied: those changes are the fetched state itself, and saves of half-applied states
// could carry a revision past the fetched one.
class UserDataController {
public:
    UserDataController(Platform::Signals::SignalHub& signalBus, Api::IApi& api, IUserDataBridge& bridge);

    // Starts saving on changes (subscribing once, however often it is called), fetches the copy
    // and applies it. Resolves when applied; rejects when the fetch fails (the subscriptions stay).
    Platform::Promise<void> FirstFetch();
    // Starts saving on changes without a fetch: for a run that began with a registration, whose
    // state is the device's own (subscribing once, however often it is called).
    void StartSaving();
    Platform::Promise<void> SaveToBackend();
    void Reset();

private:
    void OnDataChanged();

    Platform::Signals::SignalHub& _signalBus;
    Api::IApi& _api;
    IUserDataBridge& _bridge;
    std::vector<Platform::Signals::Connection> _subscriptions;
    bool _applying = false;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Backend
