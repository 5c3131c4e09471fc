#pragma once

#include "controller/tracking/ITracking.h"
#include "controller/tracking/TrackingEnvironment.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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

    // playerId: the stored user id, none until the player has registered.
    KestoTracking(ITrackingSender& sender, IAppsflyerTracking& appsflyer, ITime& time, TrackingEnvironment environment,
                  std::function<std::optional<std::string>()> playerId);

    void TerritoryChange(const Events::TerritoryChange& event) override;
    void Login(const Events::Login& event) override;
    void Registration(const Events::Login& event) override;
    void ClientFunnel(const Events::ClientFunnel& event) override;

private:
    template <typename Record>
    void Send(const Record& record, int32_t eventId);

    ITrackingSender& _sender;
    IAppsflyerTracking& _appsflyer;
    ITime& _time;
    TrackingEnvironment _environment;
    std::function<std::optional<std::string>()> _playerId;
};

}  // namespace Vorn::Controller::Tracking
