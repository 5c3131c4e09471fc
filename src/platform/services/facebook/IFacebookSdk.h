#pragma once

#include "platform/services/facebook/FacebookSdkTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Platform::Services {

// The calls the game makes on the Facebook SDK. Every callback arrives in a later frame, on the
// main thread; none is called from inside the call that started it.
class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Initialises the SDK; onInitComplete (may be empty) is called once it is done.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsLoggedIn() const = 0;
    // Opens the login dialog asking for the read permissions.
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          std::function<void(const FacebookLoginResult&)> callback) = 0;
    // Forgets the logged-in user at once.
    virtual void LogOut() = 0;
    // The logged-in user's token; none when nobody is logged in.
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    virtual void GraphGet(std::string path, std::function<void(const FacebookGraphResult&)> callback) = 0;
    virtual void GraphDelete(std::string path, std::function<void(const FacebookGraphResult&)> callback) = 0;
    virtual void AppRequest(FacebookAppRequestDialog dialog,
                            std::function<void(const FacebookAppRequestResult&)> callback) = 0;
    virtual void ShareLink(FacebookShareDialog dialog, std::function<void(const FacebookShareResult&)> callback) = 0;
};

}  // namespace Vorn::Platform::Services
