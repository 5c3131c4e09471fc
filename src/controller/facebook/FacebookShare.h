#pragma once

#include "controller/facebook/IFacebookShare.h"
#include "platform/LifeGuard.h"

namespace Vorn::Platform::Services {
class IFacebookSdk;
}

namespace Vorn::Controller::Facebook {

// Shares a link through the SDK's share dialog, with the picture link of the release settings.
class FacebookShare final : public IFacebookShare {
public:
    FacebookShare(Platform::Services::IFacebookSdk& sdk, std::string pictureUrl);

    Platform::Promise<bool> Share(const std::string& url, const std::string& title, const std::string& content) override;

private:
    Platform::Services::IFacebookSdk& _sdk;
    std::string _pictureUrl;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Facebook
