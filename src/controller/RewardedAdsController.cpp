/*
 * Links the ad service to the game's signals. ShowAd counts a requested show, and the service's
 * later finish or error callback takes it off the count again. A finish is passed on as
 * AdFinished, together with whether the ad was the first within the time window.
 */
#include "controller/RewardedAdsController.h"

#include "model/RewardedAdData.h"
#include "platform/log/Log.h"
#include "platform/services/ads/IAdService.h"
#include "platform/signals/SignalHub.h"
#include "signals/ads/AdFinished.h"
#include "signals/ads/AdReady.h"
#include "vocabulary/ITime.h"

namespace Vorn::Controller {

RewardedAdsController::RewardedAdsController(Platform::Signals::SignalHub& signalBus, ITime& time,
                                             Model::RewardedAdData& adData, Platform::Services::IAdService& service,
                                             std::string gameId)
    : _signalBus(signalBus), _time(time), _adData(adData), _service(service), _gameId(std::move(gameId)) {
    _adData.SetIsFirstAd(CalcIsFirstAd(_time.GetTime()));
}

RewardedAdsController::~RewardedAdsController() { _service.RemoveListener(*this); }

void RewardedAdsController::Initialize() {
    _service.SetDebugMode(false);
    // Registered before the service starts, so that no callback from its start is missed.
    _service.AddListener(*this);
    _service.Initialize(_gameId);
}

void RewardedAdsController::ShowAd() {
    // Counted before the call, so that a service answering from inside Show finds its show on the
    // count.
    ++_showsOutstanding;
    _service.Show();
}

bool RewardedAdsController::AdAvailable() const { return _service.IsReady(); }

bool RewardedAdsController::CalcIsFirstAd(double now) const {
    const double last = _adData.LastAdTime();
    // A last time of zero or less means no ad yet. With a last time of 100,000, an ad at 186,400
    // is exactly 86,400 seconds later and not first; one at 186,401 is.
    return !(last > 0.0) || now - last > FirstAdWindowSeconds;
}

void RewardedAdsController::OnAdsReady(const std::string&) { _signalBus.Fire<Signals::Ads::AdReady>(); }

void RewardedAdsController::OnAdsDidStart(const std::string& placementId) {
    Platform::Log::Info("OnAdsDidStart: " + placementId);
}

void RewardedAdsController::OnAdsDidFinish(const std::string& placementId, Platform::Services::ShowResult result) {
    // A second finish of one show (or one nobody asked for) would pay the reward twice.
    if (_showsOutstanding == 0) {
        Platform::Log::Warning("OnAdsDidFinish: {0} without a show in progress, ignored", placementId);
        return;
    }
    --_showsOutstanding;
    // Read before the update below, which would otherwise replace the answer for the ad just
    // watched.
    const bool wasFirst = _adData.IsFirstAd();
    const bool finished = result == Platform::Services::ShowResult::Finished;
    if (finished) {
        const double now = _time.GetTime();
        _adData.SetLastAdTime(now);
        _adData.SetIsFirstAd(CalcIsFirstAd(now));
    } else {
        Platform::Log::Error("OnAdsDidFinish: {0}", Json::EnumName(result));
    }
    // Fired for an unfinished ad too, with finished false; the last ad time then stays as it was.
    _signalBus.Fire(Signals::Ads::AdFinished{finished, wasFirst});
}

// The count must stop at zero: a negative one would pass the zero test in OnAdsDidFinish and let a
// stray finish through.
void RewardedAdsController::OnAdsDidError(const std::string& message) {
    // A show that ends in an error never finishes.
    if (_showsOutstanding > 0) --_showsOutstanding;
    Platform::Log::Error(message);
}

}  // namespace Vorn::Controller
