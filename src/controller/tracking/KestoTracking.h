#pragma once

#include "controller/tracking/ITracking.h"
#include "controller/tracking/TrackingEnvironment.h"

#include <cstdint>

namespace Vorn::Model::Api {
class ILogin;
}
namespace Vorn::Controller {
class IAppsflyerTracking;
class ITime;
}

namespace Vorn::Controller::Tracking {

class ITrackingSender;

// Builds one compact JSON document per event: the record's fields, then "eventId", the
// environment's four numbers, "timestamp" (Unix milliseconds) and "playerId".
class KestoTracking final : public ITracking {
public:
    static constexpr int32_t FunnelEventId = 142;
    static constexpr int32_t LoginEventId = 5;
    static constexpr int32_t RegistrationEventId = 1;
    static constexpr int32_t TerritoryChangeEventId = 1220;

    // The documents' "playerId" is the login's stored user id: null until the player has registered.
    KestoTracking(ITrackingSender& sender, const Model::Api::ILogin& login, IAppsflyerTracking& appsflyer, ITime& time,
                  TrackingEnvironment environment);

    void TerritoryChange(const Events::TerritoryChange& event) override;
    void Login(const Events::Login& event) override;
    void Registration(const Events::Login& event) override;
    void ClientFunnel(const Events::ClientFunnel& event) override;

private:
    template <typename Record>
    void Send(const Record& record, int32_t eventId);

    ITrackingSender& _sender;
    const Model::Api::ILogin& _login;
    IAppsflyerTracking& _appsflyer;
    ITime& _time;
    TrackingEnvironment _environment;
};

}  // namespace Vorn::Controller::Tracking
