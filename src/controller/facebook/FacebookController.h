/*
 * Declares the controller that game code reaches through IFacebook. Initialize must run first,
 * since Login opens a login only on an initialised SDK. Results arrive later, through signals, the
 * FetchAppRequests callback and the entry behind Profile().
 */
#pragma once

#include "controller/facebook/FacebookInvites.h"
#include "controller/facebook/FacebookProfile.h"
#include "controller/facebook/FacebookShare.h"
#include "controller/facebook/IFacebook.h"
#include "platform/LifeGuard.h"
#include "platform/di/Roles.h"

#include <array>
#include <string_view>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class FacebookId;
}

namespace Vorn::Controller::Facebook {

class IFacebookFriends;
struct FacebookSettings;

// The wrapper around the Facebook SDK: initialisation, login, the player's profile, app requests,
// and the invitations and sharing it owns. Keeps FacebookId in step with the SDK's token.
class FacebookController final : public IFacebook, public Platform::DI::IInitializable {
public:
    static constexpr std::array<std::string_view, 3> ReadPermissions{"user_friends", "public_profile", "email"};

    FacebookController(Platform::Signals::SignalHub& signalBus, Model::FacebookId& facebookId,
                       IFacebookFriends& friends, Platform::Services::IFacebookSdk& sdk,
                       const FacebookSettings& settings);

    void Initialize() override;

    bool IsLoggedIn() const override;
    void Login() override;
    IFacebookFriends& Friends() override { return _friends; }
    IFacebookInvites& Invites() override { return _invites; }
    // Gives the concrete type, whose Contains is not part of IFacebookInvites.
    FacebookInvites& ConcreteInvites() { return _invites; }
    IFacebookShare& Share() override { return _share; }
    void FetchAppRequests(std::function<void(const AppRequestResults&)> callback) override;
    FacebookProfile& Profile() override { return _profile; }

private:
    void OnInitialized();
    // Fetches name and id first, then the picture; FacebookProfileSet is fired only once the
    // picture has arrived.
    void RequestProfile();

    Platform::Signals::SignalHub& _signalBus;
    Model::FacebookId& _facebookId;
    // Held by reference like the SDK, so both must outlive the controller; invites and sharing are
    // members built on that same SDK.
    IFacebookFriends& _friends;
    Platform::Services::IFacebookSdk& _sdk;
    FacebookInvites _invites;
    FacebookShare _share;
    FacebookProfile _profile;
    // Declared last and so destroyed first, before the members that pending callbacks would touch.
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Facebook
