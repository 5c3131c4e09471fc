#pragma once

#include "platform/promise/Promise.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Controller::Facebook {

// The people the player invited through Facebook.
class IFacebookInvites {
public:
    virtual ~IFacebookInvites() = default;
    virtual const std::vector<std::string>& GetIds() const = 0;
    virtual int32_t Count() const = 0;
    // Opens the invite dialog; true when at least one new person was invited.
    virtual Platform::Promise<bool> StartInvite() = 0;
};

}  // namespace Vorn::Controller::Facebook
