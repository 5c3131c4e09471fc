#pragma once

#include "controller/facebook/FacebookProfile.h"
#include "controller/facebook/FakeFacebookInvites.h"
#include "controller/facebook/FakeFacebookShare.h"
#include "controller/facebook/IFacebook.h"
#include "platform/LifeGuard.h"

namespace Vorn::Platform {
class IPromiseTimer;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}

namespace Vorn::Controller::Facebook {

class IFacebookFriends;

// Facebook without Facebook, for work offline: Login() waits 2 seconds and logs in as a fixed
// placeholder user; app requests are always none.
class FakeFacebookController final : public IFacebook {
public:
    static constexpr std::string_view PlaceholderId = "fakefbid";

    FakeFacebookController(Platform::Signals::SignalHub& signalBus, Platform::IPromiseTimer& timer,
                           IFacebookFriends& friends);

    bool IsLoggedIn() const override { return _loggedIn; }
    void Login() override;
    IFacebookFriends& Friends() override { return _friends; }
    IFacebookInvites& Invites() override { return _invites; }
    IFacebookShare& Share() override { return _share; }
    // The callback runs before this method returns, with a default-made result; an empty callback
    // is skipped.
    void FetchAppRequests(std::function<void(const AppRequestResults&)> callback) override {
        if (callback) callback(AppRequestResults{});
    }
    FacebookProfile& Profile() override { return _profile; }

private:
    Platform::Signals::SignalHub& _signalBus;
    Platform::IPromiseTimer& _timer;
    // Held by reference like the hub and the timer, so it must outlive this object.
    IFacebookFriends& _friends;
    FakeFacebookInvites _invites;
    FakeFacebookShare _share;
    FacebookProfile _profile;
    // Turned on by the delayed step of Login(); no code here turns it off again.
    bool _loggedIn = false;
    // Declared last and therefore destroyed first, before the members that the delayed step uses.
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Facebook
