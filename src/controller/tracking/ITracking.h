#pragma once

namespace Vorn::Controller::Tracking {

namespace Events {
struct ClientFunnel;
struct Login;
struct TerritoryChange;
}  // namespace Events

// The events sent to the tracking endpoint.
class ITracking {
public:
    virtual ~ITracking() = default;
    virtual void TerritoryChange(const Events::TerritoryChange& event) = 0;
    virtual void Login(const Events::Login& event) = 0;
    virtual void Registration(const Events::Login& event) = 0;
    virtual void ClientFunnel(const Events::ClientFunnel& event) = 0;
};

}  // namespace Vorn::Controller::Tracking
