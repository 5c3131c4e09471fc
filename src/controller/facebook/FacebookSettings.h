#pragma once

#include <string>

namespace Vorn::Controller::Facebook {

// Settings of a release for the Facebook layer.
struct FacebookSettings {
    std::string AppId = "vorn";
    // The picture shown with every shared post.
    std::string SharePictureUrl = "https://vorn.invalid/share.png";
    // The text under the post of the social post event.
    std::string TorvaleShareDescription = "Join my gang and take the city with me!";
};

}  // namespace Vorn::Controller::Facebook
