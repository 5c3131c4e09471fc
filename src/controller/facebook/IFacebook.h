#pragma once

#include "controller/facebook/AppRequestResults.h"

#include <functional>

namespace Vorn::Controller::Facebook {

class IFacebookFriends;
class IFacebookInvites;
class IFacebookShare;
struct FacebookProfile;

// The game's way to Facebook: login, friends, invitations, sharing, app requests, the profile.
class IFacebook {
public:
    virtual ~IFacebook() = default;
    // The Facebook SDK reports a logged-in user.
    virtual bool IsLoggedIn() const = 0;
    virtual void Login() = 0;
    virtual IFacebookFriends& Friends() = 0;
    virtual IFacebookInvites& Invites() = 0;
    virtual IFacebookShare& Share() = 0;
    // Queries the player's pending app requests; callback is called only with a readable answer.
    virtual void FetchAppRequests(std::function<void(const AppRequestResults&)> callback) = 0;
    virtual FacebookProfile& Profile() = 0;
};

}  // namespace Vorn::Controller::Facebook
