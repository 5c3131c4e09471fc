/*
 * Prepares the stored tracking data and then reports the start-up states. The constructor updates
 * the session count and the account hash, so both are in place before Initialize tracks its first
 * state.
 */
#include "controller/tracking/StartupTrackingController.h"

#include "controller/IRandom.h"
#include "controller/tracking/GameStates.h"
#include "controller/tracking/TrackingClientFunnelController.h"
#include "model/ITrackingData.h"
#include "vocabulary/ITime.h"

#include <limits>

namespace Vorn::Controller::Tracking {

StartupTrackingController::StartupTrackingController(TrackingClientFunnelController& funnel,
                                                     Model::ITrackingData& trackingData, ITime& time, IRandom& random)
    : _funnel(funnel) {
    const int32_t sessions = trackingData.TotalSessionsCounts();
    // The count stays at the largest int32_t once it gets there, because adding one would
    // overflow.
    trackingData.SetTotalSessionsCounts(sessions == std::numeric_limits<int32_t>::max() ? sessions : sessions + 1);
    // A stored hash is kept. A new one joins the two numbers as text and does not add them: 1000
    // and 42 give "100042".
    if (trackingData.AccountHash().empty())
        trackingData.SetAccountHash(std::to_string(time.GetUnixTimestamp()) + std::to_string(random.NextInt()));
}

void StartupTrackingController::Initialize() {
    // The loop after this walks the enum's numbers, so the states between its two bounds must stay
    // contiguous and in sending order.
    _funnel.Track(GameStates::INIT_APP_START);
    // The client has no separate phases for these; they go out together, each END before its START.
    for (auto state = static_cast<int32_t>(GameStates::INIT_ASSETBUNDLES_END);
         state <= static_cast<int32_t>(GameStates::INIT_CONNECT_X_CONFIRMED); ++state)
        _funnel.Track(static_cast<GameStates>(state));
}

}  // namespace Vorn::Controller::Tracking
