/*
 * Moves the player from the login screen into the game by combining signals with a timed poll.
 * Init comes before Start, since Start, Update and Refresh return at once without a login
 * controller. Start may send the first login, Update ends the opening wait and runs the retry
 * countdown, and OnLoginEnded arms that countdown. Refresh reads the controller's state and picks
 * the outcome; once it has set _leaving, further updates and refreshes do nothing.
 */
#include "view/ui/LoginScreen.h"

#include "controller/ISceneTransitionHandler.h"
#include "controller/backend/LoginController.h"
#include "controller/facebook/IFacebook.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/Login.h"
#include "signals/facebook/FacebookInitialized.h"
#include "signals/facebook/FacebookLogin.h"
#include "utility/FlowGraphSignalExtensions.h"

#include <fmt/format.h>

#include <algorithm>

namespace Vorn::View::UI {

void LoginScreen::SetEditorFields(Platform::Engine::Button* fbButton, Platform::Engine::Button* guestButton,
                                  const Platform::FlowGraph::SignalDefinition* forceUpdateSignal) {
    _fbButton = fbButton;
    _guestButton = guestButton;
    _forceUpdateSignal = forceUpdateSignal;
}

void LoginScreen::Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
                       Controller::Backend::LoginController& login, Controller::ISceneTransitionHandler& scenes) {
    _facebook = &facebook;
    _login = &login;
    _scenes = &scenes;
    _connections.push_back(signalBus.Subscribe<Signals::Backend::Login>([this] { OnLoginEnded(); }));
    _connections.push_back(signalBus.Subscribe<Signals::Facebook::FacebookInitialized>([this] { Refresh(); }));
    _connections.push_back(signalBus.Subscribe<Signals::Facebook::FacebookLogin>([this] { Refresh(); }));
}

void LoginScreen::Start() {
    if (!_login) return;
    if (Buttons) Buttons->SetActive(false);
    if (Loader) Loader->SetActive(true);
    if (_login->IsRegistered()) {
        if (PlayerId) PlayerId->SetText(fmt::format("Player ID: {0}", _login->GetUserId()));
        _login->Login();
    }
}

void LoginScreen::Update(float frameTime) {
    if (!_login || _leaving) return;
    _sinceStart += frameTime;
    if (!_shown) {
        // The retry countdown below also stands still during this opening wait.
        if (_sinceStart < RefreshSeconds) return;
        _shown = true;
        if (Buttons) Buttons->SetActive(true);
        if (Loader) Loader->SetActive(false);
        _sinceRefresh = 0.0f;
        Refresh();
        return;
    }
    _sinceRefresh += frameTime;
    if (_sinceRefresh >= RefreshSeconds) {
        _sinceRefresh = 0.0f;
        Refresh();
    }
    if (_retryIn > 0.0f) {
        _retryIn -= frameTime;
        if (_retryIn <= 0.0f) {
            // Back to exactly 0 before Login, so that another failure can arm a new countdown. The
            // state is checked again because it may have changed during the wait.
            _retryIn = 0.0f;
            if (_login->IsRegistered() && !_login->IsLoggedIn() && !_login->MustForceUpdate()) _login->Login();
        }
    }
}

void LoginScreen::OnLoginEnded() {
    // Cleared before Refresh, which reads it to decide whether the buttons can be pressed again.
    _requestUnderWay = false;
    // A registered player's failed login is tried again, later each time.
    if (_login && _login->IsRegistered() && !_login->IsLoggedIn() && !_login->MustForceUpdate() && _retryIn <= 0.0f) {
        // The delay is used first and doubled afterwards. After 32 the doubling gives 64, which
        // the cap turns into 60, and it stays there. A countdown already running is not restarted
        // by a second failure.
        _retryIn = _nextRetryDelay;
        _nextRetryDelay = std::min(LongestRetrySeconds, _nextRetryDelay * 2.0f);
    }
    Refresh();
}

void LoginScreen::Refresh() {
    if (!_login || _leaving) return;
    // Tested first, so a demanded update keeps even a logged-in player from moving on to the Game
    // scene.
    if (_login->MustForceUpdate()) {
        Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(_forceUpdateSignal);
        return;
    }
    if (!_login->IsRegistered()) {
        // A registration under way keeps both buttons down until it has ended (Login fired):
        // a second press would register a second account.
        SetButtonsInteractable(!_requestUnderWay);
        return;
    }
    if (Buttons) Buttons->SetActive(false);
    if (_login->IsLoggedIn()) {
        // A false result leaves _leaving unset, so the next refresh asks for the switch again.
        _leaving = _scenes->SwitchToScene(Controller::Scenes::Game, false, false);
    } else if (Loader) {
        Loader->SetActive(true);
    }
}

void LoginScreen::OnGuestButton() {
    if (!_login || _requestUnderWay) return;
    // Set before Login, so a Login signal fired during the call clears the flag and is not
    // overwritten afterwards.
    _requestUnderWay = true;
    SetButtonsInteractable(false);
    _login->Login();
}

// Shares _requestUnderWay with the guest button, so whichever is pressed first blocks the other.
void LoginScreen::OnFacebookButton() {
    if (!_login || _requestUnderWay) return;
    _requestUnderWay = true;
    SetButtonsInteractable(false);
    _facebook->Login();
    _login->Login();
}

void LoginScreen::GoToStore() {
    auto& application = Services().application;
    // On Android the market scheme opens the store app at the page of the given application id.
    application.OpenURL("market://details?id=" + application.Identifier());
}

void LoginScreen::SetButtonsInteractable(bool interactable) {
    if (_fbButton) _fbButton->SetInteractable(interactable);
    if (_guestButton) _guestButton->SetInteractable(interactable);
}

}  // namespace Vorn::View::UI
