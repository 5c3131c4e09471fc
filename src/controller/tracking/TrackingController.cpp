/*
 * Subscribes to the game's signals in the constructor and afterwards works only from their
 * handlers. Most signals become one funnel state, while login and registration also produce an
 * event of their own through the tracking interface. Funnel states go out in the order the signals
 * arrive, so the funnel shows the actual course of the start-up.
 */
#include "controller/tracking/TrackingController.h"

#include "controller/tracking/GameStates.h"
#include "controller/tracking/ITracking.h"
#include "controller/tracking/TrackingClientFunnelController.h"
#include "controller/tracking/TrackingTutorialHelper.h"
#include "controller/tracking/events/Login.h"
#include "platform/signals/SignalHub.h"
#include "signals/PurchaseInitializeStart.h"
#include "signals/PurchasesInitialized.h"
#include "signals/PushNotificationsEndInitialize.h"
#include "signals/PushNotificationsStartInitialize.h"
#include "signals/SceneTransitioned.h"
#include "signals/TutorialCompleted.h"
#include "signals/TutorialStarted.h"
#include "signals/TutorialStepSet.h"
#include "signals/backend/Login.h"
#include "signals/backend/LoginStart.h"
#include "signals/backend/Registered.h"

namespace Vorn::Controller::Tracking {

// Keeps the returned connection in the member, so the subscription is held beyond the constructor.
template <typename Signal, typename Handler>
void TrackingController::On(Platform::Signals::SignalHub& hub, Handler handler) {
    _connections.push_back(hub.Subscribe<Signal>(std::move(handler)));
}

TrackingController::TrackingController(Platform::Signals::SignalHub& signalBus, ITracking& tracking,
                                       TrackingClientFunnelController& funnel, TrackingTutorialHelper& tutorialHelper)
    : _tracking(tracking), _funnel(funnel), _tutorialHelper(tutorialHelper) {
    namespace S = Vorn::Signals;
    // Makes handlers for signals whose content does not matter. The inner lambda copies the state,
    // because the parameter is gone when the signal fires.
    auto track = [this](GameStates state) { return [this, state] { _funnel.Track(state); }; };
    On<S::Backend::LoginStart>(signalBus, track(GameStates::INIT_PLAYER_LOGIN_START));
    On<S::Backend::Login>(signalBus, [this](const S::Backend::Login& login) {
        // A failed login sends neither the END state nor the login event, so its START stays
        // unmatched in the funnel.
        if (!login.Success) return;
        _funnel.Track(GameStates::INIT_PLAYER_LOGIN_END);
        _tracking.Login(Events::Login{});
    });
    // Sends a login START itself after the registration state, so that the END of a later
    // successful login has a START after the registration.
    On<S::Backend::Registered>(signalBus, [this] {
        _funnel.Track(GameStates::INIT_REGISTRATION);
        _funnel.Track(GameStates::INIT_PLAYER_LOGIN_START);
        _tracking.Registration(Events::Login{});
    });
    On<S::PushNotificationsStartInitialize>(signalBus, track(GameStates::INIT_NOTIFICATIONS_START));
    On<S::PushNotificationsEndInitialize>(signalBus, track(GameStates::INIT_NOTIFICATIONS_END));
    On<S::PurchaseInitializeStart>(signalBus, track(GameStates::INIT_PAYMENT_SERVICE_START));
    // The signal's result is not looked at, so a failed store initialisation also sends this END.
    On<S::PurchasesInitialized>(signalBus, track(GameStates::INIT_PAYMENT_SERVICE_END));
    On<S::TutorialStarted>(signalBus, track(GameStates::TUTORIAL_START));
    On<S::TutorialCompleted>(signalBus, track(GameStates::TUTORIAL_END));
    On<S::TutorialStepSet>(signalBus, [this] {
        // Without a name from the helper nothing is sent, and the funnel's counter does not move.
        if (auto name = _tutorialHelper.CurrentStateName()) _funnel.Track(*name);
    });
    On<S::SceneTransitioned>(signalBus, [this](const S::SceneTransitioned& transition) {
        // Lets only the first transition into the game scene through; later returns to it are
        // ignored.
        if (_gameJoined || transition.ToScene != Scenes::Game) return;
        _gameJoined = true;
        _funnel.Track(GameStates::INIT_GAME_JOINED);
    });
}

}  // namespace Vorn::Controller::Tracking
