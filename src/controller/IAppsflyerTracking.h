#pragma once

namespace Vorn::Controller {

// The in-app events reported to AppsFlyer. Only the tutorial's completion exists so far; the
// purchase and level events join it with the AppsFlyer client.
class IAppsflyerTracking {
public:
    virtual ~IAppsflyerTracking() = default;
    virtual void TutorialComplete() = 0;
};

}  // namespace Vorn::Controller
