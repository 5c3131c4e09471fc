#pragma once

namespace Vorn::Controller {

// Rewarded video ads.
class IAds {
public:
    virtual ~IAds() = default;
    virtual void ShowAd() = 0;
    virtual bool AdAvailable() const = 0;
};

}  // namespace Vorn::Controller
