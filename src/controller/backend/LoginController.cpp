/*
 * Signs the player in on one of two asynchronous paths, chosen by whether a user id is stored. A
 * login asks the backend for a session and then fetches the cloud copy; a registration stores the
 * credentials it receives and then sends the local state. Both store the session token before the
 * user data controller makes its next request. Each callback checks its captured life token before
 * it touches a member.
 */
#include "controller/backend/LoginController.h"

#include "controller/api/IApi.h"
#include "controller/backend/UserDataController.h"
#include "model/api/Environment.h"
#include "model/api/ILogin.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/Login.h"
#include "signals/backend/LoginStart.h"
#include "signals/backend/Registered.h"
#include "utility/VersionUtil.h"
#include "vocabulary/LocalStoreBase.h"

#include <fmt/format.h>

namespace Vorn::Controller::Backend {

using Platform::LifeGuard;
using Utility::Version::VersionUtil;
namespace B = Signals::Backend;

LoginController::LoginController(Platform::Signals::SignalHub& signalBus, Api::IApi& api, Model::Api::ILogin& login,
                                 UserDataController& userData)
    : _signalBus(signalBus), _api(api), _login(login), _userData(userData) {}

void LoginController::Login() {
    if (IsRegistered())
        DoLogin();
    else
        DoRegister();
}

// The user id alone decides; the secret is not looked at. A stored but empty id counts as not
// registered, so Login() then registers.
bool LoginController::IsRegistered() const { return _login.UserId() && !_login.UserId()->empty(); }

bool LoginController::IsLoggedIn() const { return _api.LoggedIn(); }

bool LoginController::MustForceUpdate() const { return _api.MustForceUpdate(); }

void LoginController::ChangeAccount(const std::string& id, const std::string& secret) {
    if (id.empty() || secret.empty()) {
        Platform::Log::Error("ChangeAccount: refused an account without user id or secret");
        return;
    }
    Platform::Log::Info("ChangeAccount: {0}", id);
    // The revision and both credentials change together or not at all.
    LocalStoreBase::Transaction step;
    // The revision has to restart with the account, as a fetched copy is applied only above the
    // local one: with 7 left over, the new account's copy at revision 3 would be ignored.
    _userData.Reset();
    _login.SetUserId(id);
    _login.SetSecret(secret);
}

// Without a user id the text keeps its last dash: parts 1, 2 and 3 give "1-2-3-".
std::string LoginController::GetPlayerGNIP() const {
    using Model::Api::Environment;
    return fmt::format("{0}-{1}-{2}-{3}", Environment::GameId, Environment::NetworkId, Environment::InstanceId,
                       _login.UserId().value_or(""));
}

Api::Requests::Login LoginController::GetLoginRequest(const Model::Api::ILogin& login) {
    return {login.UserId().value_or(""), login.Secret().value_or(""), VersionUtil::BUNDLE_VERSION};
}

std::string LoginController::GetUserId() const { return _login.UserId().value_or(""); }

void LoginController::DoLogin() {
    _signalBus.Fire<B::LoginStart>();
    _api.Login(GetLoginRequest(_login))
        .Done([this, life = _life.Get()](const Platform::Result<Api::Responses::Login>& answer) {
            if (!LifeGuard::Alive(life)) return;
            if (!answer) {
                Platform::Log::Error("Login: {0}", answer.ErrorMessage());
                _signalBus.Fire(B::Login{false});
                return;
            }
            // Comes before the token is stored and the fetch begins, so an update demand leaves
            // the stored session token and the user data as they were.
            if (_api.MustForceUpdate()) {
                Platform::Log::Info("Current version >{0}< is too low!", VersionUtil::BUNDLE_VERSION);
                return;
            }
            _login.SetSessionToken(answer->sessionToken);
            // A failed fetch reports Login{false} although the session token is already stored.
            _userData.FirstFetch().Done([this, life](const Platform::Status& fetched) {
                if (LifeGuard::Alive(life)) _signalBus.Fire(B::Login{fetched.Ok()});
            });
        });
}

void LoginController::DoRegister() {
    _api.Register().Done([this, life = _life.Get()](const Platform::Result<Api::Responses::Register>& answer) {
        if (!LifeGuard::Alive(life)) return;
        if (!answer) {
            _signalBus.Fire(B::Login{false});
            return;
        }
        ChangeAccount(answer->uid, answer->secret);
        _login.SetSessionToken(answer->sessionToken);
        // Every change after the registration is saved too, as after a login; otherwise a new
        // player's whole first session would stay on the device.
        _userData.StartSaving();
        // The outcome of the save is not looked at: the account already exists, so both signals
        // fire even when the save fails.
        _userData.SaveToBackend().Done([this, life](const Platform::Status&) {
            if (!LifeGuard::Alive(life)) return;
            _signalBus.Fire<B::Registered>();
            _signalBus.Fire(B::Login{true});
        });
    });
}

}  // namespace Vorn::Controller::Backend
