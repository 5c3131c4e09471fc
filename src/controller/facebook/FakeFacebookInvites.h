#pragma once

#include "controller/facebook/IFacebookInvites.h"

namespace Vorn::Controller::Facebook {

// Invitations in memory: every invite adds "fbid1"; it succeeds on every second call.
class FakeFacebookInvites final : public IFacebookInvites {
public:
    const std::vector<std::string>& GetIds() const override { return _ids; }
    int32_t Count() const override { return static_cast<int32_t>(_ids.size()); }
    Platform::Promise<bool> StartInvite() override;

private:
    std::vector<std::string> _ids;
};

}  // namespace Vorn::Controller::Facebook
