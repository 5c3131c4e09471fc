#pragma once

#include "vocabulary/CachedValue.h"

#include <string>

namespace Vorn::Model {

// The player's Facebook identity as last received from the Facebook layer: the user id under
// "fbid" and the access token under "fbtoken" (protected at rest by the store, never logged).
class FacebookId {
public:
    FacebookId() : _id("fbid"), _token("fbtoken") {}

    const std::string& Id() const { return _id.Value(); }
    void SetId(std::string id) { _id.SetValue(std::move(id)); }
    const std::string& Token() const { return _token.Value(); }
    void SetToken(std::string token) { _token.SetValue(std::move(token)); }

private:
    Controller::CachedValue<std::string> _id;
    Controller::CachedValue<std::string> _token;
};

}  // namespace Vorn::Model
