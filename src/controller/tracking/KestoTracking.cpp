/*
 * Turns each tracking event into JSON text and passes it to the sender. The event methods differ
 * mainly in the event id they choose; the private Send template converts the record, adds the
 * common fields and hands over the text. A territory change is also reported to AppsFlyer.
 */
#include "controller/tracking/KestoTracking.h"

#include "controller/IAppsflyerTracking.h"
#include "controller/tracking/ITrackingSender.h"
#include "controller/tracking/events/ClientFunnel.h"
#include "controller/tracking/events/Login.h"
#include "controller/tracking/events/TerritoryChange.h"
#include "model/api/ILogin.h"
#include "platform/json/Record.h"
#include "vocabulary/ITime.h"

namespace Vorn::Controller::Tracking {

KestoTracking::KestoTracking(ITrackingSender& sender, const Model::Api::ILogin& login, IAppsflyerTracking& appsflyer,
                             ITime& time, TrackingEnvironment environment)
    : _sender(sender), _login(login), _appsflyer(appsflyer), _time(time), _environment(environment) {}

template <typename Record>
void KestoTracking::Send(const Record& record, int32_t eventId) {
    // The common keys are assigned after the record's own, so a record field with one of these
    // names would be overwritten.
    Json::Value document = record;
    document["eventId"] = eventId;
    document["gameId"] = _environment.gameId;
    document["networkId"] = _environment.networkId;
    document["zoneId"] = _environment.zoneId;
    document["instanceId"] = _environment.instanceId;
    document["timestamp"] = _time.GetUnixTimestamp();
    document["playerId"] = _login.UserId();
    // Texts come from the game and the store; a broken byte sequence is replaced, never thrown on.
    _sender.Send(document.dump(-1, ' ', false, Json::Value::error_handler_t::replace));
}

void KestoTracking::TerritoryChange(const Events::TerritoryChange& event) {
    // With territoryId 7, AppsFlyer is told level 7 before the document goes out with eventId
    // 1220.
    _appsflyer.LevelAchieved(event.territoryId);
    Send(event, TerritoryChangeEventId);
}

void KestoTracking::Login(const Events::Login& event) { Send(event, LoginEventId); }

// Shares the Login record, so eventId 1 instead of 5 is what tells a registration from a login.
void KestoTracking::Registration(const Events::Login& event) { Send(event, RegistrationEventId); }

void KestoTracking::ClientFunnel(const Events::ClientFunnel& event) { Send(event, FunnelEventId); }

}  // namespace Vorn::Controller::Tracking
