#pragma once

#include "controller/facebook/IFacebookFriends.h"
#include "platform/signals/Connection.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::Controller::Facebook {

// Two canned friends ("fbid1", "fbid2", the offline backend's friends), fetched on the first
// FacebookLogin or FacebookInitialized. Nothing reaches Facebook.
class FakeFacebookFriends final : public IFacebookFriends {
public:
    explicit FakeFacebookFriends(Platform::Signals::SignalHub& signalBus);

    const std::vector<FriendListEntry>& GetFriends() const override { return _friends; }
    bool Fetched() const override { return _fetched; }

private:
    void OnSignal();

    Platform::Signals::SignalHub& _signalBus;
    std::vector<FriendListEntry> _friends{{"Fake Friend One", "fbid1", nullptr}, {"Fake Friend Two", "fbid2", nullptr}};
    bool _fetched = false;
    Platform::Signals::Connection _onLogin;
    Platform::Signals::Connection _onInitialized;
};

}  // namespace Vorn::Controller::Facebook
