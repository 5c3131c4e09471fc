/*
 * Numbers each funnel state, fills a document with the run's general values and hands it to the
 * tracking interface. Enum states are passed on by name to the string overload, so they share one
 * counter with freely named states.
 */
#include "controller/tracking/TrackingClientFunnelController.h"

#include "controller/tracking/IGeneralTrackingData.h"
#include "controller/tracking/ITracking.h"
#include "controller/tracking/events/ClientFunnel.h"
#include "platform/log/Log.h"

namespace Vorn::Controller::Tracking {

TrackingClientFunnelController::TrackingClientFunnelController(ITracking& tracking, IGeneralTrackingData& generalData)
    : _tracking(tracking), _generalData(generalData) {}

void TrackingClientFunnelController::Track(GameStates state) { Track(std::string(Json::EnumName(state))); }

void TrackingClientFunnelController::Track(const std::string& name) {
    // Raised before use, so the log line and the document show the same number, starting at 1.
    ++_counter;
    Platform::Log::Info("Client Funnel: {0} ({1})", name, _counter);
    Events::ClientFunnel event;
    // In seconds, unlike session_length_ms below; both are read anew for each state.
    event.client_timestamp = _generalData.GetUnixTimestamp();
    event.account_hash = _generalData.GetAccountHash();
    event.platform_id = _generalData.GetPlatformId();
    event.device_id = _generalData.GetDeviceId();
    event.gamestate_name = name;
    event.gamestate_count_session = _counter;
    event.session_length_ms = _generalData.GetSessionLengthMS();
    // The document carries the numeric version as text.
    event.client_version = std::to_string(_generalData.GetClientVersion());
    event.session_type_name = std::string(Json::EnumName(_generalData.GetSessionType()));
    event.session_count = _generalData.GetSessionCount();
    _tracking.ClientFunnel(event);
}

}  // namespace Vorn::Controller::Tracking
