#pragma once

#include "platform/services/ads/ShowResult.h"

#include <functional>

namespace Vorn::Platform::Services {

// What shows a rewarded ad on the screen: it plays one ad and calls `ended` once, on the main
// thread, with Finished (watched to the end and closed) or Skipped (closed before).
class IAdPlayer {
public:
    virtual ~IAdPlayer() = default;
    virtual void Play(std::function<void(ShowResult)> ended) = 0;
};

}  // namespace Vorn::Platform::Services
