#pragma once

#include "controller/facebook/IFacebookFriends.h"
#include "platform/LifeGuard.h"
#include "platform/di/Roles.h"
#include "platform/signals/Connection.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Platform::Services {
class IFacebookSdk;
struct FacebookGraphResult;
}  // namespace Vorn::Platform::Services

namespace Vorn::Controller::Facebook {

// The friend list from the Graph API, fetched on every FacebookLogin and FacebookInitialized while
// a user is logged in; each friend's picture follows. Answers after Dispose() change nothing.
class FacebookFriends final : public IFacebookFriends, public Platform::DI::IDisposable {
public:
    FacebookFriends(Platform::Signals::SignalHub& signalBus, Platform::Services::IFacebookSdk& sdk);

    const std::vector<FriendListEntry>& GetFriends() const override { return _friends; }
    bool Fetched() const override { return _fetched; }
    void Dispose() override { _disposed = true; }

private:
    void Fetch();
    void OnFriends(const Platform::Services::FacebookGraphResult& result);
    void OnPicture(const std::string& id, const Platform::Services::FacebookGraphResult& result);

    Platform::Signals::SignalHub& _signalBus;
    Platform::Services::IFacebookSdk& _sdk;
    std::vector<FriendListEntry> _friends;
    bool _fetched = false;
    bool _disposed = false;
    Platform::Signals::Connection _onLogin;
    Platform::Signals::Connection _onInitialized;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Facebook
