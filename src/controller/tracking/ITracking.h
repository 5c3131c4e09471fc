#pragma once

namespace Vorn::Controller::Tracking {

namespace Events {
struct TerritoryChange;
}

// The events sent to the tracking endpoint. Only the territory change exists so far; the login,
// registration and client-funnel events join it with the tracking client.
class ITracking {
public:
    virtual ~ITracking() = default;
    virtual void TerritoryChange(const Events::TerritoryChange& event) = 0;
};

}  // namespace Vorn::Controller::Tracking
