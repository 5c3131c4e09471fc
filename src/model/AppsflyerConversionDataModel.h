#pragma once

#include "vocabulary/AppsfylerInviteDeepLinkAccepted.h"
#include "vocabulary/CachedValue.h"

namespace Vorn::Model {

// The confirmation of an install through an invite link, kept until it has reached the referrer.
class AppsflyerConversionDataModel {
public:
    AppsflyerConversionDataModel()
        : _cached("appsflyer.conversionDataCached", false), _signal("appsflyer.cachedInviteLinkSignal") {}

    bool IsSignalCached() const { return _cached.Value(); }
    void SetIsSignalCached(bool cached) { _cached.SetValue(cached); }
    const Signals::AppsfylerInviteDeepLinkAccepted& CachedDirectInviteSignal() const { return _signal.Value(); }
    void SetCachedDirectInviteSignal(Signals::AppsfylerInviteDeepLinkAccepted signal) {
        _signal.SetValue(std::move(signal));
    }

private:
    Controller::CachedValue<bool> _cached;
    Controller::CachedValue<Signals::AppsfylerInviteDeepLinkAccepted> _signal;
};

}  // namespace Vorn::Model
