/*
 * Keeps the account's credentials for users of ILogin. User id and secret go through CachedValue
 * members under their own keys and are set separately, so a caller changing accounts must set
 * both.
 */
#pragma once

#include "model/api/ILogin.h"
#include "vocabulary/CachedValue.h"

namespace Vorn::Model::Api {

// The credentials under "login.usr" and "login.secret" (which the game's store seals at rest).
class Login final : public ILogin {
public:
    Login() : _userId("login.usr", std::nullopt), _secret("login.secret", std::nullopt) {}

    const std::optional<std::string>& UserId() const override { return _userId.Value(); }
    void SetUserId(std::optional<std::string> id) override { _userId.SetValue(std::move(id)); }
    const std::optional<std::string>& Secret() const override { return _secret.Value(); }
    void SetSecret(std::optional<std::string> secret) override { _secret.SetValue(std::move(secret)); }
    // Empty until SetSessionToken is called and lost with the object, so a new run has to obtain a
    // token again.
    const std::string& SessionToken() const override { return _sessionToken; }
    void SetSessionToken(std::string token) override { _sessionToken = std::move(token); }

private:
    Controller::CachedValue<std::optional<std::string>> _userId;
    Controller::CachedValue<std::optional<std::string>> _secret;
    std::string _sessionToken;
};

}  // namespace Vorn::Model::Api
