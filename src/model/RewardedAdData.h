#pragma once

#include "tables/GameResources.h"
#include "vocabulary/CachedValue.h"

namespace Vorn::Model {

// The rewarded ads' state: when the last ad was watched to the end, and whether the next
// completed ad is the first within 24 hours. The resource asked for lasts for the run.
class RewardedAdData {
public:
    RewardedAdData() : _lastAdTime("AdDataLastAdTime", 0.0), _isFirstAd("AdDataIsFirstAd", true) {}

    double LastAdTime() const { return _lastAdTime.Value(); }
    void SetLastAdTime(double time) { _lastAdTime.SetValue(time); }
    bool IsFirstAd() const { return _isFirstAd.Value(); }
    void SetIsFirstAd(bool first) { _isFirstAd.SetValue(first); }
    GameResources LastAdResource() const { return _lastAdResource; }
    void SetLastAdResource(GameResources resource) { _lastAdResource = resource; }

private:
    Controller::CachedValue<double> _lastAdTime;
    Controller::CachedValue<bool> _isFirstAd;
    GameResources _lastAdResource = GameResources::Coin;
};

}  // namespace Vorn::Model
