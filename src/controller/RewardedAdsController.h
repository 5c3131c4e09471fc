#pragma once

#include "controller/IAds.h"
#include "platform/di/Roles.h"
#include "platform/services/ads/IAdsListener.h"

#include <string>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Platform::Services {
class IAdService;
}
namespace Vorn::Model {
class RewardedAdData;
}

namespace Vorn::Controller {

class ITime;

// The rewarded-video ad service's connection and the first-ad rule: an ad watched to the end is
// the first of the day when none was completed in the 24 hours before it.
class RewardedAdsController final : public IAds,
                                    public Platform::Services::IAdsListener,
                                    public Platform::DI::IInitializable {
public:
    static constexpr double FirstAdWindowSeconds = 86400.0;

    // gameId: the game's id at the ad service (seven digits, a setting of the release).
    RewardedAdsController(Platform::Signals::SignalHub& signalBus, ITime& time, Model::RewardedAdData& adData,
                          Platform::Services::IAdService& service, std::string gameId);
    // The service outlives a restart of the game's containers: it must not call a controller that
    // is gone.
    ~RewardedAdsController() override;

    void Initialize() override;
    void ShowAd() override;
    bool AdAvailable() const override;

    bool CalcIsFirstAd(double now) const;

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, Platform::Services::ShowResult result) override;
    void OnAdsDidError(const std::string& message) override;

private:
    Platform::Signals::SignalHub& _signalBus;
    ITime& _time;
    Model::RewardedAdData& _adData;
    Platform::Services::IAdService& _service;
    std::string _gameId;
    // Shows asked for and not finished yet: each takes exactly one finish.
    int _showsOutstanding = 0;
};

}  // namespace Vorn::Controller
