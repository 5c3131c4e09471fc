#pragma once

#include "platform/promise/Promise.h"

#include <string>

namespace Vorn::Controller::Facebook {

// Sharing a link on the player's timeline.
class IFacebookShare {
public:
    virtual ~IFacebookShare() = default;
    // True when the post was shared.
    virtual Platform::Promise<bool> Share(const std::string& url, const std::string& title,
                                          const std::string& content) = 0;
};

}  // namespace Vorn::Controller::Facebook
