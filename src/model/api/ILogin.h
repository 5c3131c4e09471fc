#pragma once

#include <optional>
#include <string>

namespace Vorn::Model::Api {

// The account credentials: the backend user id and secret (kept in the store; the secret
// protected at rest and never logged), and the last session token (memory only).
class ILogin {
public:
    virtual ~ILogin() = default;

    // Absent or empty: the player is not registered.
    virtual const std::optional<std::string>& UserId() const = 0;
    virtual void SetUserId(std::optional<std::string> id) = 0;
    virtual const std::optional<std::string>& Secret() const = 0;
    virtual void SetSecret(std::optional<std::string> secret) = 0;
    virtual const std::string& SessionToken() const = 0;
    virtual void SetSessionToken(std::string token) = 0;
};

}  // namespace Vorn::Model::Api
