#pragma once

#include "platform/services/ads/ShowResult.h"

#include <string>

namespace Vorn::Platform::Services {

// The four answers of the rewarded-video ad service, all on the main thread.
class IAdsListener {
public:
    virtual ~IAdsListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
};

}  // namespace Vorn::Platform::Services
