#pragma once

#include "vocabulary/CachedValue.h"

#include <string>

namespace Vorn::Model {

// The device's push token: the last one received, kept under "pushToken" (empty until a token
// has once arrived), and whether this run's token request has ended.
class PushToken {
public:
    PushToken() : _token("pushToken") {}

    const std::string& Token() const { return _token.Value(); }
    void SetToken(std::string token) { _token.SetValue(std::move(token)); }
    bool TokenFetched() const { return _tokenFetched; }
    void SetTokenFetched(bool fetched) { _tokenFetched = fetched; }

private:
    Controller::CachedValue<std::string> _token;
    bool _tokenFetched = false;
};

}  // namespace Vorn::Model
