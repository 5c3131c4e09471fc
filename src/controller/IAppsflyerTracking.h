#pragma once

#include <cstdint>
#include <string>

namespace Vorn::Controller {

// The in-app events reported to AppsFlyer.
class IAppsflyerTracking {
public:
    virtual ~IAppsflyerTracking() = default;
    // A purchase with its decimal price as text ("4.99") and its ISO 4217 currency.
    virtual void Purchase(const std::string& revenue, const std::string& currency) = 0;
    virtual void TutorialComplete() = 0;
    virtual void LevelAchieved(int32_t level) = 0;
};

}  // namespace Vorn::Controller
