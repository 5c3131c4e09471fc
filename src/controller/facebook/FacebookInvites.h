#pragma once

#include "controller/facebook/IFacebookInvites.h"
#include "platform/LifeGuard.h"
#include "vocabulary/CachedValue.h"

namespace Vorn::Platform::Services {
class IFacebookSdk;
}

namespace Vorn::Controller::Facebook {

// Invitations sent as Facebook app requests to people who do not play yet. The ids of everyone
// invited are kept under "invites"; the list only grows.
class FacebookInvites final : public IFacebookInvites {
public:
    explicit FacebookInvites(Platform::Services::IFacebookSdk& sdk);

    const std::vector<std::string>& GetIds() const override { return _invites.Value(); }
    int32_t Count() const override { return static_cast<int32_t>(_invites.Value().size()); }
    Platform::Promise<bool> StartInvite() override;
    bool Contains(const std::string& id) const;

private:
    Platform::Services::IFacebookSdk& _sdk;
    CachedValue<std::vector<std::string>> _invites;
    Platform::LifeGuard _life;
};

}  // namespace Vorn::Controller::Facebook
