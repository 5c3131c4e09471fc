#pragma once

#include "controller/IAppsflyerTracking.h"
#include "vocabulary/CachedValue.h"

namespace Vorn::Platform::Services {
class IAppsflyerSdk;
}

namespace Vorn::Controller {

// Sends the game's in-app events through the AppsFlyer SDK. The first purchase of an install
// also sends "kesto_first_ingame_purchase", remembered under "purchase".
class AppsflyerTracking final : public IAppsflyerTracking {
public:
    explicit AppsflyerTracking(Platform::Services::IAppsflyerSdk& sdk);

    void Purchase(const std::string& revenue, const std::string& currency) override;
    void TutorialComplete() override;
    void LevelAchieved(int32_t level) override;

private:
    Platform::Services::IAppsflyerSdk& _sdk;
    CachedValue<bool> _purchase;
};

}  // namespace Vorn::Controller
